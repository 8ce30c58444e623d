"""Worker processes of this machine for a sweep, and their end however the sweep ends.

Each worker is a fresh interpreter (the "spawn" start method: no copy of
the caller's threads, locks or models), gets the pickled task once, then
runs the chunks it is sent one at a time and sends back their outcomes. A
worker ignores Ctrl-C, which the caller answers by ending every worker, and
on Linux it is killed when the caller dies, so no worker outlives its sweep.

Example:
    >>> import operator, pickle
    >>> from spiking_elements.sweep_pool import WorkerPool
    >>> with WorkerPool(2, pickle.dumps(operator.mul)) as pool:
    ...     sorted(outcome.result() for done in pool.run([[(0, 2, 3)], [(1, 4, 5)]]) for outcome in done)
    [6, 20]
"""
import multiprocessing
import multiprocessing.connection
import os
import pickle
import signal
from collections import deque

from .errors import SpikingArgumentError, SpikingStateError
from .sweep_outcomes import run_chunk

_PR_SET_PDEATHSIG = 1
_GRACE = 1.0  # seconds a worker has to end by itself before it is killed


class WorkerPool:
    """``count`` worker processes running ``pickled_task``; a context manager that ends them on leaving.

    Example:
        >>> import operator, pickle
        >>> from spiking_elements.sweep_pool import WorkerPool
        >>> with WorkerPool(1, pickle.dumps(operator.sub)) as pool:
        ...     [outcome.result() for done in pool.run([[(0, 4, 1)]]) for outcome in done]
        [3]
    """

    def __init__(self, count, pickled_task):
        context = multiprocessing.get_context("spawn")
        self._workers = []
        try:
            for _ in range(count):
                ours, theirs = context.Pipe()
                process = context.Process(target=_serve, args=(theirs, pickled_task, os.getpid()), daemon=True)
                process.start()
                theirs.close()
                self._workers.append(_Worker(process, ours))
        except BaseException:
            self.close()
            raise

    def run(self, chunks, stop_when=None):
        """Yields the outcomes of each chunk as it comes back; after a chunk for which ``stop_when``
        holds, sends no more and yields what was already sent.

        Example:
            >>> from spiking_elements.sweep_pool import WorkerPool
            >>> import pickle, operator
            >>> with WorkerPool(1, pickle.dumps(operator.add)) as pool:
            ...     [[outcome.result() for outcome in done] for done in pool.run([[(0, 1, 2)]])]
            [[3]]
        """
        waiting = deque(chunks)
        stopping = False
        for worker in self._workers:
            if waiting:
                worker.send(waiting.popleft())
        while any(worker.busy for worker in self._workers):
            for worker in self._ready():
                done = worker.receive()
                yield done
                stopping = stopping or (stop_when is not None and stop_when(done))
                if waiting and not stopping:
                    worker.send(waiting.popleft())

    def _ready(self):
        busy = [worker for worker in self._workers if worker.busy]
        ready = multiprocessing.connection.wait([worker.connection for worker in busy]
                                                + [worker.process.sentinel for worker in busy])
        answered = [worker for worker in busy if worker.connection in ready or worker.connection.poll()]
        for worker in busy:
            if worker not in answered and worker.process.sentinel in ready:
                raise _died(worker)
        return answered

    def close(self):
        """Ends every worker: asked to stop, then killed if it has not within a second.

        Example:
            >>> import operator, pickle
            >>> from spiking_elements.sweep_pool import WorkerPool
            >>> pool = WorkerPool(1, pickle.dumps(operator.neg))
            >>> pool.close()
        """
        for worker in self._workers:
            worker.stop()
        for worker in self._workers:
            worker.process.join(_GRACE)
            if worker.process.is_alive():
                worker.process.kill()
                worker.process.join()
            worker.connection.close()
        self._workers = []

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        if kind is not None:
            # Ended by an interrupt or a failure: the tasks still running are not waited for.
            for worker in self._workers:
                worker.process.kill()
        self.close()
        return False


class _Worker:
    def __init__(self, process, connection):
        self.process = process
        self.connection = connection
        self.busy = False

    def send(self, chunk):
        try:
            self.connection.send(chunk)
        except OSError:
            raise _died(self) from None
        self.busy = True

    def receive(self):
        try:
            answer = self.connection.recv()
        except (EOFError, OSError):
            raise _died(self) from None
        self.busy = False
        if isinstance(answer, KeyboardInterrupt):
            raise KeyboardInterrupt("a task was interrupted in a worker process")
        if isinstance(answer, str):
            raise SpikingArgumentError("mdx:sweep:badArgument",
                                       f"bad argument 'task' (it could not be loaded in a worker process: {answer})")
        return answer

    def stop(self):
        try:
            self.connection.send(None)
        except OSError:
            pass


def _died(worker):
    worker.busy = False
    worker.process.join(_GRACE)
    code = worker.process.exitcode
    if code is not None and code < 0:
        reason = f"killed by signal {-code}: out of memory?"
    else:
        reason = (f"exit code {code}: a script whose sweep is not under 'if __name__ == \"__main__\":' "
                  "ends its workers so")
    return SpikingStateError("mdx:sweep:workerDied", f"a worker process ended before it returned its tasks ({reason})")


def _serve(connection, pickled_task, caller):
    """A worker's life: load the task, then run each chunk sent until told to stop (None)."""
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    _die_with(caller)
    try:
        task = pickle.loads(pickled_task)
    except Exception as error:
        connection.send(f"{type(error).__name__}: {error}")
        return
    try:
        while True:
            chunk = connection.recv()
            if chunk is None:
                return
            try:
                outcomes = run_chunk(task, chunk, remote=True)
            except KeyboardInterrupt as interrupt:
                outcomes = interrupt  # never a task's failure: the caller ends the sweep
            connection.send(outcomes)
    except (EOFError, OSError, KeyboardInterrupt):
        return  # the caller is gone, or ends the sweep itself


def _die_with(caller):
    """Asks Linux to kill this process when its parent ends; elsewhere nothing is asked."""
    try:
        import ctypes

        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
    except (OSError, AttributeError):
        return
    if os.getppid() != caller:
        os._exit(1)  # the caller ended before the signal was asked for
