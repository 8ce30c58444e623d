"""Spiking elements: the toolkit's models from Python, on the same core as the Octave plug-ins.

Classes: ShotNoiseNeuron (open_spikesum), RefractoryGenerator (open_refgen),
PoissonGenerator (open_poissgen), each with begin / step / finish / release
and its properties as keyword arguments and attributes; spikesum_batch, the
batch command; split_trains and to_neo for the -1-ended spike-time lists;
the analyses of spike trains of spiking_elements.analyses (join_frames,
train_rate, vector_strength, period_histogram, isi_histogram, isi_cv,
fano_factor, rate_level, train_psth), the Octave functions' numbers;
sweep (task(param, seed) over a list of params, serially, on worker
processes or on a Dask cluster) with sweep_seed, its seed of each task, and
generator_run, a ready task.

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
from ._core import __version__, spikesum_batch
from .errors import (SpikingArgumentError, SpikingError, SpikingMemoryError, SpikingStateError, SpikingTypeError,
                     SpikingWarning)
from .models import PoissonGenerator, RefractoryGenerator, ShotNoiseNeuron
from .analyses import (fano_factor, isi_cv, isi_histogram, join_frames, period_histogram, rate_level, train_psth,
                       train_rate, vector_strength)
from .sweep_outcomes import Failure
from .sweep_seeds import sweep_seed
from .sweep_tasks import generator_run
from .sweeps import SweepResult, sweep
from .trains import split_trains, to_neo

__all__ = [
    "__version__", "ShotNoiseNeuron", "RefractoryGenerator", "PoissonGenerator", "spikesum_batch", "split_trains", "to_neo",
    "sweep", "sweep_seed", "generator_run", "SweepResult", "Failure",
    "SpikingError", "SpikingArgumentError", "SpikingTypeError", "SpikingStateError", "SpikingMemoryError", "SpikingWarning", "errors",
    "analyses", "join_frames", "train_rate", "vector_strength", "period_histogram", "isi_histogram", "isi_cv",
    "fano_factor", "rate_level", "train_psth",
]
