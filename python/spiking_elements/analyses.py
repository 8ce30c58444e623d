"""Analyses of spike trains: the toolbox's analyses, computed by the same code as in Octave.

Every analysis takes trains as a list of spike-time arrays (one per train,
in seconds) or as a spike-time list, the trains one after another, each
ended by -1, as ``step`` returns them; all trains are pooled unless said
otherwise. The numbers are the Octave functions' of the same names, bit for
bit. Where Octave gives several outputs, the result is a named tuple of
them in the same order; counts are float64 arrays, as in Octave.

Example:
    >>> import spiking_elements as se
    >>> se.train_rate([[0.01, 0.02, 0.5], [0.3]], (0, 0.1)).per_train.tolist()
    [20.0, 0.0]
    >>> round(se.vector_strength([0.001, 0.021, -1], 50).strength, 12)
    1.0
"""
from collections import namedtuple
from numbers import Real

import numpy as np

from . import _core
from .errors import SpikingArgumentError, SpikingTypeError

__all__ = ["split_trains", "join_frames", "train_rate", "vector_strength", "period_histogram", "isi_histogram",
           "isi_cv", "fano_factor", "rate_level", "train_psth"]



def _result(name, fields, summary, example):
    kind = namedtuple(name, fields)
    kind.__doc__ = f"{summary}\n\nExample:\n{example}"
    return kind


TrainRate = _result("TrainRate", "rate per_train", "What train_rate gives: the mean rate and a rate per train.",
                    "    >>> from spiking_elements import train_rate\n"
                    "    >>> train_rate([[0.5], []], (0, 1))\n"
                    "    TrainRate(rate=0.5, per_train=array([1., 0.]))")
VectorStrength = _result("VectorStrength", "strength p_value phase spikes",
                         "What vector_strength gives: strength, Rayleigh probability, mean phase, spikes pooled.",
                         "    >>> from spiking_elements import vector_strength\n"
                         "    >>> vector_strength([[]], 50)\n"
                         "    VectorStrength(strength=0.0, p_value=1.0, phase=nan, spikes=0)")
PeriodHistogram = _result("PeriodHistogram", "counts centres", "What period_histogram gives: counts and centres.",
                          "    >>> from spiking_elements import period_histogram\n"
                          "    >>> period_histogram([[0.001]], 50, 2)\n"
                          "    PeriodHistogram(counts=array([1., 0.]), centres=array([0.25, 0.75]))")
IsiHistogram = _result("IsiHistogram", "counts centres intervals",
                       "What isi_histogram gives: counts, centres and every interval.",
                       "    >>> from spiking_elements import isi_histogram\n"
                       "    >>> isi_histogram([[0, 1]], 1, 2)\n"
                       "    IsiHistogram(counts=array([0., 1.]), centres=array([0.5, 1.5]), intervals=array([1.]))")
IsiCv = _result("IsiCv", "cv mean_interval intervals", "What isi_cv gives: the CV, the mean interval, the intervals.",
                "    >>> from spiking_elements import isi_cv\n"
                "    >>> isi_cv([[0, 1, 2]])\n"
                "    IsiCv(cv=0.0, mean_interval=1.0, intervals=array([1., 1.]))")
FanoFactor = _result("FanoFactor", "factor counts", "What fano_factor gives: the factor and the windows x trains counts.",
                     "    >>> from spiking_elements import fano_factor\n"
                     "    >>> fano_factor([[0.1, 0.6]], 0.5, 1)\n"
                     "    FanoFactor(factor=0.0, counts=array([[1.],\n"
                     "           [1.]]))")
RateLevel = _result("RateLevel", "levels mean_rate sem count",
                    "What rate_level gives: levels, mean rates, their standard errors and counts.",
                    "    >>> from spiking_elements import rate_level\n"
                    "    >>> rate_level([0], [5])\n"
                    "    RateLevel(levels=array([0.]), mean_rate=array([5.]), sem=array([0.]), count=array([1.]))")
TrainPsth = _result("TrainPsth", "rate centres counts", "What train_psth gives: rates, centres and counts per bin.",
                    "    >>> from spiking_elements import train_psth\n"
                    "    >>> train_psth([[0.5]], 1, 1)\n"
                    "    TrainPsth(rate=array([1.]), centres=array([0.5]), counts=array([1.]))")

MOST_BINS = 2 ** 27


def _refuse(command, position, name, expected, got, kind=SpikingArgumentError):
    """The refusal of an argument: a SpikingTypeError as ``kind`` for a value of the wrong type."""
    return kind(f"mdx:{command}:badArgument", f"bad argument #{position} '{name}' ({expected} expected, got {got})")


def _described(value):
    if isinstance(value, np.ndarray):
        return f"{value.dtype} array of shape {value.shape}"
    return f"{type(value).__name__} {value!r}" if isinstance(value, Real) else type(value).__name__


def _is_real(array):
    return array.dtype.kind in "fiu"


def _spike_list(command, value, position, name):
    """A spike-time list as a float64 vector (the compiled core checks its values)."""
    array = np.asarray(value)
    if not _is_real(array):
        raise _refuse(command, position, name, "real vector", _described(array), SpikingTypeError)
    if array.ndim != 1:
        raise _refuse(command, position, name, "real vector", _described(array))
    return np.ascontiguousarray(array, dtype=np.float64)


def _trains(command, value, position=1, name="trains"):
    """Trains as the compiled core takes them: a float64 spike-time list, or a list of float64 trains."""
    if isinstance(value, np.ndarray) and value.dtype == object:
        value = list(value.reshape(-1))
    if isinstance(value, np.ndarray) or (isinstance(value, (list, tuple)) and value
                                         and all(np.ndim(item) == 0 for item in value)):
        return _spike_list(command, value, position, name)
    if not isinstance(value, (list, tuple)):
        raise _refuse(command, position, name, "list of spike trains or spike-time list", _described(value),
                      SpikingTypeError)
    trains = []
    for index, item in enumerate(value, start=1):
        train = np.asarray(item)
        if train.ndim > 1 or not _is_real(train):
            raise _refuse(command, position, name, f"real vector of finite times in train {index}", _described(train),
                          SpikingArgumentError if _is_real(train) else SpikingTypeError)
        trains.append(np.ascontiguousarray(train.reshape(-1), dtype=np.float64))
    return trains


def _number(value):
    """A real array of one element as its number, as Octave takes a 1x1; anything else as it is."""
    if isinstance(value, np.ndarray) and value.size == 1 and _is_real(value):
        return value.reshape(()).item()
    return value


def _positive(command, position, name, value, unit):
    value = _number(value)
    if isinstance(value, bool) or not isinstance(value, Real):
        raise _refuse(command, position, name, f"positive finite scalar in {unit}", _described(value), SpikingTypeError)
    try:
        number = float(value)
    except OverflowError:  # a whole number beyond every double
        number = np.inf
    if not 0 < number < np.inf:
        raise _refuse(command, position, name, f"positive finite scalar in {unit}", _described(value))
    return number


def _finite_vector(command, position, name, value):
    array = np.asarray(value)
    if not _is_real(array):
        raise _refuse(command, position, name, "real vector of finite values", _described(array), SpikingTypeError)
    if array.ndim > 1 or not np.all(np.isfinite(array)):
        raise _refuse(command, position, name, "real vector of finite values", _described(array))
    return np.ascontiguousarray(array.reshape(-1), dtype=np.float64)


def split_trains(spikes):
    """Splits a spike-time list into a list of float64 arrays, terminators removed.

    Refused (SpikingArgumentError mdx:split_trains:badArgument) when it is not
    a one-dimensional real array, holds NaN or +Inf, or its last value does
    not end a train.

    Example:
        >>> from spiking_elements import split_trains
        >>> [train.tolist() for train in split_trains([1e-3, -1, 2e-3, 3e-3, -1])]
        [[0.001], [0.002, 0.003]]
    """
    return _core._split_trains(_spike_list("split_trains", spikes, 1, "spikes"))


def join_frames(frames, frame_duration):
    """Train r of every frame joined into one train in absolute time: a list of float64 arrays.

    Each frame (a spike-time list or a list of trains, as ``step`` and
    ``split_trains`` give) holds the same number of trains, with times from
    0 to ``frame_duration`` seconds; frame f's times (f from 0) are shifted
    by f * frame_duration.

    Example:
        >>> from spiking_elements import join_frames
        >>> [train.tolist() for train in join_frames([[0.001, -1], [[0.002]]], 0.01)]
        [[0.001, 0.012]]
    """
    if not isinstance(frames, (list, tuple)):
        raise _refuse("join_frames", 1, "frames", "list of frames", _described(frames), SpikingTypeError)
    duration = _positive("join_frames", 2, "frame_duration", frame_duration, "seconds")
    return _core._join_frames([_trains("join_frames", frame, 1, "frames") for frame in frames], duration)


def train_rate(trains, window):
    """Mean rate and the rate of each train (spikes/s) over window = (start, stop), start <= t < stop.

    Example:
        >>> from spiking_elements import train_rate
        >>> train_rate([[0.01, 0.02, 0.5], [0.3]], (0, 1)).rate
        2.0
    """
    taken = _trains("train_rate", trains)
    bounds = np.asarray(window)
    values = np.ascontiguousarray(bounds.reshape(-1), dtype=np.float64) if _is_real(bounds) else None
    return TrainRate(*_core._train_rate(taken, values, _described(bounds)))


def vector_strength(trains, frequency):
    """Phase locking at ``frequency`` Hz: strength, Rayleigh p_value, mean phase (cycles) and spikes pooled.

    Example:
        >>> from spiking_elements import vector_strength
        >>> result = vector_strength([[0.004, 0.024, 0.044]], 50)
        >>> round(result.strength, 9), round(result.phase, 9), result.spikes
        (1.0, 0.2, 3)
    """
    taken = _trains("vector_strength", trains)
    return VectorStrength(*_core._vector_strength(taken, _positive("vector_strength", 2, "frequency", frequency, "Hz")))


def period_histogram(trains, frequency, bins=32):
    """Spikes counted by their phase in the cycle of ``frequency`` Hz, in ``bins`` equal bins; centres in cycles.

    Example:
        >>> from spiking_elements import period_histogram
        >>> period_histogram([[0.001, 0.021], [0.031]], 50, 4).counts.tolist()
        [2.0, 0.0, 1.0, 0.0]
    """
    taken = _trains("period_histogram", trains)
    cycle = _positive("period_histogram", 2, "frequency", frequency, "Hz")
    bins = _number(bins)
    if isinstance(bins, bool) or not isinstance(bins, Real):
        raise _refuse("period_histogram", 3, "bins", "a whole number from 1 to 2^27", _described(bins), SpikingTypeError)
    if not 1 <= bins <= MOST_BINS or bins != int(bins):
        raise _refuse("period_histogram", 3, "bins", "a whole number from 1 to 2^27", _described(bins))
    return PeriodHistogram(*_core._period_histogram(taken, cycle, int(bins)))


def isi_histogram(trains, bin_width, longest):
    """Intervals within each train counted in bins of ``bin_width`` s up to ``longest`` s, and every interval.

    Example:
        >>> from spiking_elements import isi_histogram
        >>> isi_histogram([[0, 1, 3, 6], [0, 2]], 1, 4).counts.tolist()
        [0.0, 1.0, 2.0, 1.0]
    """
    taken = _trains("isi_histogram", trains)
    width = _positive("isi_histogram", 2, "bin_width", bin_width, "seconds")
    return IsiHistogram(*_core._isi_histogram(taken, width, _positive("isi_histogram", 3, "longest", longest, "seconds")))


def isi_cv(trains):
    """Coefficient of variation of the intervals within each train, their mean (s) and the intervals.

    Example:
        >>> from spiking_elements import isi_cv
        >>> isi_cv([[0, 1, 3, 6]]).cv
        0.5
    """
    return IsiCv(*_core._isi_cv(_trains("isi_cv", trains)))


def fano_factor(trains, window, duration):
    """Variance over mean of the spike counts in windows of ``window`` s over ``duration`` s; counts windows x trains.

    Example:
        >>> from spiking_elements import fano_factor
        >>> fano_factor([[0.1, 0.2, 0.6], [0.7, 0.8]], 0.5, 1).counts.tolist()
        [[2.0, 0.0], [1.0, 2.0]]
    """
    taken = _trains("fano_factor", trains)
    width = _positive("fano_factor", 2, "window", window, "seconds")
    return FanoFactor(*_core._fano_factor(taken, width, _positive("fano_factor", 3, "duration", duration, "seconds")))


def rate_level(level, rate):
    """Distinct levels (increasing), the mean rate at each, its standard error and how many rates it had.

    Example:
        >>> from spiking_elements import rate_level
        >>> rate_level([0, 10, 10, 0, 20], [5, 40, 44, 7, 80]).mean_rate.tolist()
        [6.0, 42.0, 80.0]
    """
    levels = _finite_vector("rate_level", 1, "level", level)
    return RateLevel(*_core._rate_level(levels, _finite_vector("rate_level", 2, "rate", rate)))


def train_psth(trains, bin_width, duration):
    """PSTH over 0 to ``duration`` s in bins of ``bin_width`` s: rate (spikes/s per train), centres (s), counts.

    Example:
        >>> from spiking_elements import train_psth
        >>> train_psth([[0.05, 0.3], [0.15]], 0.1, 0.4).counts.tolist()
        [1.0, 1.0, 0.0, 1.0]
    """
    taken = _trains("train_psth", trains)
    width = _positive("train_psth", 2, "bin_width", bin_width, "seconds")
    return TrainPsth(*_core._train_psth(taken, width, _positive("train_psth", 3, "duration", duration, "seconds")))
