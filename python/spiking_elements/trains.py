"""Spike-time lists as trains, and trains as neo objects.

A spike-time list holds trains one after another, each ended by a negative
value (-1 as the models write it), the layout ``step`` returns.

Example:
    >>> from spiking_elements import split_trains
    >>> [train.tolist() for train in split_trains([0.1, 0.2, -1, -1, 0.05, -1])]
    [[0.1, 0.2], [], [0.05]]
"""
import numpy as np

from .errors import SpikingArgumentError

__all__ = ["split_trains", "to_neo"]


def split_trains(spikes):
    """Splits a spike-time list into a list of float64 arrays, terminators removed.

    Refused (SpikingArgumentError mdx:split_trains:badArgument) when it is not
    a one-dimensional real array or its last value does not end a train.

    Example:
        >>> from spiking_elements import split_trains
        >>> [train.tolist() for train in split_trains([1e-3, -1, 2e-3, 3e-3, -1])]
        [[0.001], [0.002, 0.003]]
    """
    values = np.asarray(spikes)
    if values.ndim != 1 or values.dtype.kind not in "fiu":
        raise SpikingArgumentError("mdx:split_trains:badArgument",
                                   f"bad argument #1 'spikes' (real vector expected, got {values.dtype} array of shape {values.shape})")
    values = values.astype(np.float64, copy=False)
    ends = np.flatnonzero(values < 0)
    if values.size and (ends.size == 0 or ends[-1] != values.size - 1):
        raise SpikingArgumentError("mdx:split_trains:badArgument",
                                   "bad argument #1 'spikes' (a list whose last train is ended by a negative value expected)")
    starts = np.concatenate(([0], ends[:-1] + 1))
    return [values[start:end] for start, end in zip(starts, ends)]


def to_neo(trains, t_stop, t_start=0.0):
    """The trains as neo.SpikeTrain objects in seconds, from t_start to t_stop (seconds).

    Needs neo and quantities (Debian's python3-neo); the rest of the package
    works without them.

    Example:
        >>> from spiking_elements import to_neo
        >>> [len(train) for train in to_neo([[0.001, 0.002], []], t_stop=0.01)]
        [2, 0]
    """
    try:
        import neo
        import quantities as pq
    except ImportError as missing:
        raise ImportError("to_neo needs neo and quantities (apt-get install python3-neo)") from missing
    return [neo.SpikeTrain(np.asarray(train, dtype=np.float64) * pq.s, t_start=t_start * pq.s, t_stop=t_stop * pq.s)
            for train in trains]
