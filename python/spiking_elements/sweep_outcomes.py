"""What a sweep's task gave, in a form that crosses processes with its words.

A chunk of tasks runs where it is sent (this process, a worker process, a
Dask worker) and gives one Outcome per task: its value, or the identifier
and message of its error. Run away from the caller, a value travels as its
pickle, made where the task ran, so that a value that cannot be sent fails
as that task's own error, never as a lost worker.

Example:
    >>> from spiking_elements.sweep_outcomes import run_chunk
    >>> [outcome.failure.message for outcome in run_chunk(lambda param, seed: 1 / param, [(0, 0, 5)], True)]
    ['ZeroDivisionError: division by zero']
"""
import pickle
from typing import Any, NamedTuple

from .errors import SpikingError

_NOT_SENDABLE = "mdx:sweep:badResult"


class Failure(NamedTuple):
    """A task that failed: its index into ``params``, the error's identifier ("" if it had none) and message.

    Example:
        >>> from spiking_elements import Failure
        >>> Failure(2, "mdx:step:badArgument", "bad argument #2").index
        2
    """

    index: int
    identifier: str
    message: str


class Outcome(NamedTuple):
    """One task's value (pickled when ``sent``), or its failure and the error that caused it (None if it could
    not travel).

    Example:
        >>> Outcome(3, None, False, Failure(3, "", "ValueError: no")).failure.index
        3
    """

    index: int
    value: Any
    sent: bool
    failure: Failure = None
    error: BaseException = None

    def result(self):
        """The task's value as the task returned it.

        Example:
            >>> Outcome(0, 5, False).result()
            5
        """
        return pickle.loads(self.value) if self.sent else self.value


def run_chunk(task, chunk, remote):
    """Runs ``task(param, seed)`` for each (index, param, seed) of ``chunk``; one Outcome each.

    ``remote``: the outcomes go to another process, so each value is pickled
    here, and an error that would not survive the trip travels as its words
    alone.

    Example:
        >>> [outcome.result() for outcome in run_chunk(lambda param, seed: param + seed, [(0, 1, 10)], False)]
        [11]
    """
    outcomes = []
    for index, param, seed in chunk:
        try:
            value = task(param, seed)
        except Exception as error:  # every error of the task is its outcome; interrupts pass
            outcomes.append(_failed(index, error, remote))
            continue
        if not remote:
            outcomes.append(Outcome(index, value, False))
            continue
        try:
            outcomes.append(Outcome(index, pickle.dumps(value), True))
        except Exception as error:
            refusal = SpikingError(_NOT_SENDABLE, f"the result of task {index + 1} could not be sent back "
                                   f"({type(value).__name__}: {_text(error)}); return plain values, arrays, "
                                   "lists or dicts")
            outcomes.append(_failed(index, refusal, remote))
    return outcomes


def _failed(index, error, remote):
    failure = Failure(index, getattr(error, "identifier", ""), _text(error))
    if remote and not _survives_pickling(error):
        error = None
    return Outcome(index, None, False, failure, error)


def _text(error):
    """The error's message: a SpikingError's own words, any other error's led by its type."""
    if isinstance(error, SpikingError):
        return error.message
    return f"{type(error).__name__}: {error}"


def _survives_pickling(error):
    try:
        pickle.loads(pickle.dumps(error))
    except Exception:
        return False
    return True
