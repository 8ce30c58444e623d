"""Spiking elements: the toolkit's models from Python, on the same core as the Octave plug-ins.

Classes: ShotNoiseNeuron (open_spikesum), RefractoryGenerator (open_refgen),
PoissonGenerator (open_poissgen), each with begin / step / finish / release
and its properties as keyword arguments and attributes; spikesum_batch, the
batch command; split_trains and to_neo for the -1-ended spike-time lists;
the analyses of spike trains of spiking_elements.analyses (join_frames,
train_rate, vector_strength, period_histogram, isi_histogram, isi_cv,
fano_factor, rate_level, train_psth), the Octave functions' numbers;
spiking_elements.sweep for seeded sweeps, serial or on Dask.

The same seed and input give the same bits as the plug-ins. Errors are
SpikingError subclasses carrying the plug-ins' identifiers; where a plug-in
warns, a SpikingWarning with the identifier is issued.

Example:
    >>> import spiking_elements as se
    >>> g = se.RefractoryGenerator(seed=1, Repetition=5)
    >>> g.begin(1000, 1e5)
    >>> trains = se.split_trains(g.step([100.0] * 1000))
    >>> len(trains)
    5
    >>> g.release()
"""
from . import analyses, errors
from ._core import spikesum_batch
from .errors import SpikingArgumentError, SpikingError, SpikingMemoryError, SpikingStateError, SpikingWarning
from .models import PoissonGenerator, RefractoryGenerator, ShotNoiseNeuron
from .analyses import (fano_factor, isi_cv, isi_histogram, join_frames, period_histogram, rate_level, train_psth,
                       train_rate, vector_strength)
from .trains import split_trains, to_neo

__all__ = [
    "ShotNoiseNeuron", "RefractoryGenerator", "PoissonGenerator", "spikesum_batch", "split_trains", "to_neo",
    "SpikingError", "SpikingArgumentError", "SpikingStateError", "SpikingMemoryError", "SpikingWarning", "errors",
    "analyses", "join_frames", "train_rate", "vector_strength", "period_histogram", "isi_histogram", "isi_cv",
    "fano_factor", "rate_level", "train_psth",
]
