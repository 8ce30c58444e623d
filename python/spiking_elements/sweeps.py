"""Sweeps of independent tasks: serially, on worker processes of this machine, or on a Dask cluster.

``sweep(task, params, ...)`` calls ``task(param, seed)`` once for each
element of ``params``, as Octave's ``mdx_sweep`` does, and gives the
results in the order of ``params``, the failures and the seeds. Models never
travel between processes: each task opens its own from the seed it is given,
releases them and returns plain values (numbers, arrays, lists, dicts), so a
sweep gives the same results on one core, on N workers or on many machines.

Task i (``params[i]``) gets ``sweep_seed(seed, i + 1)``, the seed Octave's
``mdx_sweep`` gives its task i + 1. A task with K fibres draws the K
consecutive streams from its seed; for N tasks the chance that two share a
stream is about N**2 * K / 2**53 (see spiking_elements.sweep_seeds).

Example:
    >>> from spiking_elements import sweep, generator_run
    >>> setting = {"model": "poissgen", "frames": [[300.0] * 1000], "frame_size": 1000, "sample_rate": 1e5}
    >>> results, failures, seeds = sweep(generator_run, [setting] * 3, seed=10)
    >>> len(results), failures, results[0][0][-1]
    (3, [], -1.0)

With worker processes the task must be picklable: a function defined at the
top level of a module (the script's own included, when the script's work
sits under ``if __name__ == "__main__":``), not a lambda:

    >>> on_workers = sweep(generator_run, [setting] * 3, seed=10, workers=2)        # doctest: +SKIP

and on a Dask cluster:

    >>> from dask.distributed import Client                                         # doctest: +SKIP
    >>> on_cluster = sweep(generator_run, [setting] * 3, seed=10, client=Client("scheduler:8786"))  # doctest: +SKIP
"""
import collections.abc
import os
import pickle
import sys
from typing import Any, List, NamedTuple

from .errors import SpikingArgumentError, SpikingError, SpikingTypeError
from .sweep_outcomes import Failure, run_chunk
from .sweep_seeds import clock_base, sweep_seed, whole_number

__all__ = ["sweep", "SweepResult", "Failure"]

_BAD = "mdx:sweep:badArgument"
_ON_ERROR = ("stop", "collect")
_PROGRESS_DELAY = 2.0  # seconds before the bar shows, as in Octave


class SweepResult(NamedTuple):
    """What a sweep gives: ``results`` (one per param, None where a task failed), ``failures``, ``seeds``.

    Example:
        >>> from spiking_elements import sweep
        >>> results, failures, seeds = sweep(lambda param, seed: param * 2, [1, 2], seed=3)
        >>> results
        [2, 4]
    """

    results: List[Any]
    failures: List[Failure]
    seeds: List[int]


def sweep(task, params, workers=0, client=None, seed=None, progress=True, on_error="stop", chunk_size=1):
    """Runs ``task(param, seed)`` for each param of ``params``; a SweepResult in the order of ``params``.

    ``task``: a callable of a param and a seed, returning one value.
    ``params``: a list (or any iterable but a text or a dict) of the params.
    ``workers``: 0 (the default) runs every task in this process, one after
    another; N runs them on N worker processes of this machine (no more than
    one per core and one per chunk are started); each worker gets the task
    once, pickled, so the task must be a module-level function or another
    picklable callable. ``client``: a dask.distributed Client, to run the
    tasks on its cluster instead (not with ``workers``).
    ``seed``: the base seed, an int from 0 to 2**53 - 1; param i gets
    ``sweep_seed(seed, i + 1)`` whatever the workers or chunks. None (the
    default) takes a base from the clock and the process; ``seeds`` tells
    what each task got.
    ``progress``: True (the default) shows a bar (tqdm, when installed) on a
    terminal once a sweep has run 2 seconds; False shows nothing.
    ``on_error``: "stop" (the default) sends no more tasks once one failed
    and raises the failure of the lowest index among those run: an error of
    the class and identifier of the task's own when it was a SpikingError,
    else a SpikingError mdx:sweep:taskFailed, its message led by "task k of
    n failed:" (k counted from 1: params[k - 1]), and the task's error as
    its cause. "collect" goes on; the
    failed tasks' results are None and ``failures`` lists them,
    Failure(index, identifier, message), in order of index.
    ``chunk_size``: tasks sent to a worker at once (default 1); more saves
    the cost of each exchange when tasks are short.

    Ctrl-C ends the sweep and its worker processes (KeyboardInterrupt); an
    interrupted task is never a failure, whatever ``on_error`` says. A
    worker that dies ends the sweep with mdx:sweep:workerDied; a result that
    cannot be sent back is that task's failure mdx:sweep:badResult.

    Example:
        >>> from spiking_elements import sweep
        >>> def task(param, seed):
        ...     return 1 / param
        >>> results, failures, seeds = sweep(task, [1, 0, 4], seed=7, on_error="collect")
        >>> results, failures[0].index, failures[0].message
        ([1.0, None, 0.25], 1, 'ZeroDivisionError: division by zero')
    """
    if not callable(task):
        raise SpikingTypeError(_BAD, f"bad argument 'task' (a callable of param and seed expected, "
                               f"got {type(task).__name__})")
    params = _listed(params)
    workers = whole_number(_BAD, "workers", workers, 0)
    chunk_size = whole_number(_BAD, "chunk_size", chunk_size, 1)
    if client is not None and workers > 0:
        raise SpikingArgumentError(_BAD, "bad argument 'workers' (0 expected with a client, whose cluster "
                                   f"has its own workers; got {workers})")
    if on_error not in _ON_ERROR:
        raise SpikingArgumentError(_BAD, f"bad argument 'on_error' ('stop' or 'collect' expected, got {on_error!r})")
    base = clock_base() if seed is None else whole_number(_BAD, "seed", seed, 0)
    seeds = [sweep_seed(base, index + 1) for index in range(len(params))]

    jobs = list(zip(range(len(params)), params, seeds))
    chunks = [jobs[start:start + chunk_size] for start in range(0, len(jobs), chunk_size)]
    stop_at_failure = on_error == "stop"
    with _progress_bar(len(params), progress) as bar:
        if client is not None:
            outcomes = _run_on_client(client, task, chunks, stop_at_failure, bar)
        elif workers > 0 and len(chunks) > 1:
            outcomes = _run_on_workers(task, chunks, min(workers, _cores(), len(chunks)), stop_at_failure, bar)
        else:
            outcomes = _run_here(task, chunks, stop_at_failure, bar)
    return _gathered(outcomes, len(params), seeds, stop_at_failure)


def _listed(params):
    if isinstance(params, (str, bytes, collections.abc.Mapping)) or not isinstance(params, collections.abc.Iterable):
        raise SpikingTypeError(_BAD, f"bad argument 'params' (a list of params expected, "
                               f"got {type(params).__name__})")
    return list(params)


def _cores():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def _run_here(task, chunks, stop_at_failure, bar):
    outcomes = []
    for chunk in chunks:
        done = run_chunk(task, chunk, remote=False)
        outcomes.extend(done)
        bar.update(len(done))
        if stop_at_failure and _any_failed(done):
            break
    return outcomes


def _run_on_workers(task, chunks, count, stop_at_failure, bar):
    from .sweep_pool import WorkerPool

    try:
        pickled_task = pickle.dumps(task)
    except Exception as error:
        raise SpikingArgumentError(_BAD, f"bad argument 'task' (a picklable callable expected for workers, such as "
                                   f"a module-level function; {type(error).__name__}: {error})") from None
    outcomes = []
    with WorkerPool(count, pickled_task) as pool:
        for done in pool.run(chunks, stop_when=_any_failed if stop_at_failure else None):
            outcomes.extend(done)
            bar.update(len(done))
    return outcomes


def _run_on_client(client, task, chunks, stop_at_failure, bar):
    from distributed import as_completed

    futures = [client.submit(run_chunk, task, chunk, True, pure=False) for chunk in chunks]
    outcomes = []
    try:
        for future in as_completed(futures):
            done = future.result()
            outcomes.extend(done)
            bar.update(len(done))
            if stop_at_failure and _any_failed(done):
                break
    finally:
        client.cancel(futures)
    return outcomes


def _any_failed(outcomes):
    return any(outcome.failure is not None for outcome in outcomes)


def _gathered(outcomes, count, seeds, stop_at_failure):
    results = [None] * count
    failed = []
    for outcome in sorted(outcomes, key=lambda outcome: outcome.index):
        if outcome.failure is None:
            results[outcome.index] = outcome.result()
        elif stop_at_failure:
            raise _raised(outcome, count) from outcome.error
        else:
            failed.append(outcome.failure)
    return SweepResult(results, failed, seeds)


def _raised(outcome, count):
    """The error a stopped sweep raises for ``outcome``'s failure, led by the task's number counted from 1."""
    failure = outcome.failure
    message = f"task {failure.index + 1} of {count} failed: {failure.message}"
    if isinstance(outcome.error, SpikingError):
        return type(outcome.error)(failure.identifier, message)
    return SpikingError(failure.identifier or "mdx:sweep:taskFailed", message)


class _NoBar:
    def update(self, count):
        pass

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        return False


def _progress_bar(total, wanted):
    if not wanted or not sys.stderr.isatty():
        return _NoBar()
    try:
        from tqdm import tqdm
    except ImportError:
        return _NoBar()
    return tqdm(total=total, unit="task", delay=_PROGRESS_DELAY, file=sys.stderr)
