"""Spike-time lists as trains, and trains as neo objects.

A spike-time list holds trains one after another, each ended by a negative
value (-1 as the models write it), the layout ``step`` returns.

Example:
    >>> from spiking_elements import split_trains
    >>> [train.tolist() for train in split_trains([0.1, 0.2, -1, -1, 0.05, -1])]
    [[0.1, 0.2], [], [0.05]]
"""
import numpy as np

from .analyses import split_trains

__all__ = ["split_trains", "to_neo"]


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
