"""The seeds of a sweep's tasks: the same numbers as Octave's sweep_seed.

Task k of a sweep with base seed ``base`` gets ``sweep_seed(base, k)``, the
k-th output of the SplitMix64 generator started at ``base``, shifted right
by 11 bits: a whole number from 0 to 2**53 - 1 that depends on ``base`` and
``k`` alone, never on how the tasks were split among workers.

A task with K fibres (one generator of ``fibres=K``, or K generators seeded
seed, seed + 1, ...) draws the K consecutive streams seed to seed + K - 1.
Seeds are spread over 0 to 2**53 - 1 as if drawn at random, so two tasks'
streams meet only when their seeds lie less than K apart: for N tasks of K
fibres each, the chance that any two tasks share a stream is about
N**2 * K / 2**53 (1000 tasks of 100 fibres: 1e-8; 100 000 tasks of 1000
fibres: 1e-3).

Example:
    >>> from spiking_elements import sweep_seed
    >>> [sweep_seed(1, k) for k in (1, 2, 3)]
    [5103132997656651, 6717404888216029, 8746015278458442]
"""
import operator
import os
import time

from .errors import SpikingArgumentError, SpikingTypeError

__all__ = ["sweep_seed"]

SEED_MAX = 2**53 - 1

_WORD = 2**64 - 1
_GAMMA = 0x9E3779B97F4A7C15
_FIRST_FACTOR = 0xBF58476D1CE4E5B9
_SECOND_FACTOR = 0x94D049BB133111EB


def sweep_seed(base, k):
    """The seed of task ``k`` (counted from 1, as Octave counts) of a sweep with base seed ``base``.

    ``base`` is a whole number from 0 to 2**53 - 1 and ``k`` one from 1 to
    2**53 - 1, each an int (a bool, a float or a text is refused, never
    truncated). The Python sweep gives ``params[i]`` the seed
    ``sweep_seed(base, i + 1)``, the seed Octave's mdx_sweep gives its task
    i + 1, so ``task(params[i], sweep_seed(base, i + 1))`` reruns task i by
    itself. A task with K fibres draws the streams seed to seed + K - 1 (see
    the module's help for how likely two tasks are to share one).

    Example:
        >>> from spiking_elements import sweep_seed
        >>> sweep_seed(7, 3)
        8113330931062309
    """
    base = whole_number("mdx:sweep_seed:badArgument", "base", base, 0)
    k = whole_number("mdx:sweep_seed:badArgument", "k", k, 1)
    z = (base + k * _GAMMA) & _WORD
    z = ((z ^ (z >> 30)) * _FIRST_FACTOR) & _WORD
    z = ((z ^ (z >> 27)) * _SECOND_FACTOR) & _WORD
    return (z ^ (z >> 31)) >> 11


def whole_number(identifier, name, value, lowest):
    """``value`` as an int from ``lowest`` to 2**53 - 1, or the refusal naming ``name``.

    Example:
        >>> whole_number("mdx:sweep:badArgument", "seed", 5, 0)
        5
    """
    expected = f"a whole number from {lowest} to 2**53 - 1"
    if isinstance(value, bool):
        raise SpikingTypeError(identifier, f"bad argument '{name}' ({expected} expected, got bool)")
    try:
        whole = operator.index(value)
    except TypeError:
        raise SpikingTypeError(
            identifier, f"bad argument '{name}' ({expected} expected, got {type(value).__name__})") from None
    if not lowest <= whole <= SEED_MAX:
        raise SpikingArgumentError(identifier, f"bad argument '{name}' ({expected} expected, got {whole})")
    return whole


def clock_base():
    """A base seed from the clock and the process, for a sweep given none.

    Sweeps started in the same microsecond by different processes still get
    different bases, as Octave's mdx_sweep gives.

    Example:
        >>> 0 <= clock_base() <= SEED_MAX
        True
    """
    microseconds = time.time_ns() // 1000
    return ((microseconds % 2**40) * 8192 + os.getpid() % 8192) % 2**53
