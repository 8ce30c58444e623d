"""Errors and warnings of spiking_elements, with the plug-ins' identifiers.

Every error is a SpikingError carrying ``identifier`` ("mdx:<command>:<what>",
the same as the Octave plug-ins raise) and also subclasses the built-in
exception that fits it:

* SpikingArgumentError (ValueError): badArgument, badName, nameTooLong,
  inputTooShort, notOrdered, outputTooLarge, badSeed; where the argument's
  type is wrong (a text, a bool or an object where numbers were wanted) a
  SpikingTypeError, which is also a TypeError;
* SpikingStateError (RuntimeError): deadHandle, notStarted, notConfigured,
  restartNeeded, badOutput, and a sweep's workerDied;
* SpikingMemoryError (MemoryError): outOfMemory.

Where a plug-in only warns (mdx:config:valueRefused, unknownProperty,
noProperties, mdx:begin:emptyFrame, mdx:spikesum_batch:propertyRefused) the
module issues a SpikingWarning, a UserWarning whose ``identifier`` says which,
and goes on with the old value kept; mdx:lanes:notHonoured, once, when the
first population finds MDX_LANES naming no lane path that runs here. Turn them into errors with
``warnings.simplefilter("error", SpikingWarning)``.

Example:
    >>> from spiking_elements import PoissonGenerator, SpikingError
    >>> g = PoissonGenerator()
    >>> g.begin(1000, 1e5)
    >>> try:
    ...     g.step([1.0])
    ... except SpikingError as failure:
    ...     print(failure.identifier)
    mdx:step:inputTooShort
"""
import warnings

__all__ = ["SpikingError", "SpikingArgumentError", "SpikingTypeError", "SpikingStateError", "SpikingMemoryError",
           "SpikingWarning"]


class SpikingError(Exception):
    """An error of a spiking_elements command; ``identifier`` says which, ``message`` what went wrong.

    Example:
        >>> from spiking_elements import SpikingError
        >>> SpikingError("mdx:begin:badArgument", "bad argument #2").identifier
        'mdx:begin:badArgument'
    """

    def __init__(self, identifier, message):
        super().__init__(message)
        self.identifier = identifier
        self.message = message

    def __reduce__(self):
        return type(self), (self.identifier, self.message)

    def __str__(self):
        return f"{self.message} [{self.identifier}]"


class SpikingArgumentError(SpikingError, ValueError):
    """An argument the command cannot take (bad value, class, length or seed).

    Example:
        >>> from spiking_elements import PoissonGenerator, SpikingArgumentError
        >>> try:
        ...     PoissonGenerator().begin(-5, 1e5)
        ... except SpikingArgumentError as failure:
        ...     print(failure.identifier)
        mdx:begin:badArgument
    """


class SpikingTypeError(SpikingArgumentError, TypeError):
    """An argument of the wrong type: a SpikingArgumentError that is also a TypeError.

    Example:
        >>> from spiking_elements import PoissonGenerator, SpikingTypeError
        >>> g = PoissonGenerator()
        >>> g.begin(3, 1e5)
        >>> try:
        ...     g.step("abc")
        ... except TypeError as failure:
        ...     print(type(failure).__name__, failure.identifier)
        SpikingTypeError mdx:step:badArgument
    """


class SpikingStateError(SpikingError, RuntimeError):
    """A call the model's state does not allow (released, not begun, ...).

    Example:
        >>> from spiking_elements import PoissonGenerator, SpikingStateError
        >>> g = PoissonGenerator()
        >>> g.release()
        >>> try:
        ...     g.begin(10, 1e5)
        ... except SpikingStateError as failure:
        ...     print(failure.identifier)
        mdx:begin:deadHandle
    """


class SpikingMemoryError(SpikingError, MemoryError):
    """The model or the command had no memory for what it was asked.

    Example:
        >>> from spiking_elements import SpikingMemoryError
        >>> issubclass(SpikingMemoryError, MemoryError)
        True
    """


class SpikingWarning(UserWarning):
    """A warning of a command that goes on; ``identifier`` says which.

    Example:
        >>> import warnings
        >>> from spiking_elements import RefractoryGenerator, SpikingWarning
        >>> with warnings.catch_warnings(record=True) as caught:
        ...     warnings.simplefilter("always")
        ...     RefractoryGenerator().set_property("spont", float("nan"))
        >>> caught[0].message.identifier
        'mdx:config:valueRefused'
    """

    def __init__(self, identifier, message):
        super().__init__(message)
        self.identifier = identifier

    def __reduce__(self):
        return type(self), (self.identifier, str(self.args[0]))


_STATE_MNEMONICS = {"deadHandle", "notStarted", "notConfigured", "restartNeeded", "badOutput"}


def _error(identifier, message, wrong_type=False):
    """The exception for ``identifier`` (about an argument's type if ``wrong_type``); called by the compiled module.

    Example:
        >>> type(_error("mdx:step:outOfMemory", "no memory")).__name__
        'SpikingMemoryError'
    """
    if wrong_type:
        return SpikingTypeError(identifier, message)
    mnemonic = identifier.rsplit(":", 1)[-1]
    if mnemonic == "outOfMemory":
        return SpikingMemoryError(identifier, message)
    if mnemonic in _STATE_MNEMONICS:
        return SpikingStateError(identifier, message)
    return SpikingArgumentError(identifier, message)


def _warn(identifier, message):
    """Issues the SpikingWarning ``identifier``; called by the compiled module.

    Example:
        >>> import warnings
        >>> with warnings.catch_warnings(record=True) as caught:
        ...     warnings.simplefilter("always")
        ...     _warn("mdx:config:noProperties", "This module doesn't support Properties")
        >>> caught[0].message.identifier
        'mdx:config:noProperties'
    """
    warnings.warn(SpikingWarning(identifier, message), stacklevel=2)
