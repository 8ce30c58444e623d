"""The three models of the plug-ins as Python classes.

Each class owns one model of the same core the Octave plug-ins drive, with the
same bits for the same input and seed. Its properties are keyword arguments
of the constructor and attributes (with snake_case aliases); ``begin``,
``step``, ``finish`` and ``release`` are the host commands. A model is
released by ``release()``, on leaving a ``with`` block, or when it is
garbage-collected. Models cannot be pickled: a sweep opens its own in each
task (see spiking_elements.sweep, the function).

Example:
    >>> from spiking_elements import RefractoryGenerator
    >>> with RefractoryGenerator(seed=1, Repetition=5) as g:
    ...     g.begin(1000, 1e5)
    ...     trains = g.step_trains([100.0] * 1000)
    >>> len(trains)
    5
"""
import operator

from . import _core
from .errors import SpikingArgumentError, SpikingTypeError
from .trains import split_trains

__all__ = ["ShotNoiseNeuron", "RefractoryGenerator", "PoissonGenerator", "generator_classes"]

# The loaders' range: seed=s and seed=s + 2**64 draw the same stream.
SEED_MIN = -(2**63)
SEED_MAX = 2**64 - 1


class _Property:
    """One named property of a model, read and set through the model's property slot."""

    def __init__(self, name, kind, doc):
        self.name = name
        self.kind = kind
        self.__doc__ = doc

    def __get__(self, model, owner=None):
        if model is None:
            return self
        values = model.get_property(self.name)
        if values is None:
            return None
        if self.kind in (int, float):
            # One value per instance of a population: all of them.
            return self.kind(values[0]) if len(values) == 1 else values
        return values

    def __set__(self, model, value):
        model.set_property(self.name, value)


def _whole_number(loader, identifier, name, value, expected):
    """``value`` as a Python int, or the loader's refusal naming ``name``."""
    if isinstance(value, bool):
        raise SpikingTypeError(f"mdx:{loader}:{identifier}", f"bad argument '{name}' ({expected} expected, got bool)")
    try:
        return operator.index(value)
    except TypeError:
        raise SpikingTypeError(
            f"mdx:{loader}:{identifier}",
            f"bad argument '{name}' ({expected} expected, got {type(value).__name__})") from None


def _generator_argument(loader, seed, fibres, threads):
    """The loader's argument text for a generator: its seed=, fibres= and threads= words.

    The words are read by the same code as the loader's, so a fibre count or
    thread count out of range is refused there, with the loader's identifier
    and message.
    """
    words = []
    if seed is not None:
        whole = _whole_number(loader, "badSeed", "seed", seed, "integer from -2**63 to 2**64-1")
        if not SEED_MIN <= whole <= SEED_MAX:
            raise SpikingArgumentError(f"mdx:{loader}:badSeed",
                                       f"bad argument 'seed' (integer from -2**63 to 2**64-1 expected, got {whole})")
        words.append(f"seed={whole}")
    # One fibre and one thread are what the loader takes when the word is absent.
    for key, value in (("fibres", fibres), ("threads", threads)):
        whole = _whole_number(loader, "badArgument", key, value, f"whole number of {key}")
        if whole != 1:
            words.append(f"{key}={whole}")
    return " ".join(words)


def _neuron_argument(loader, neurons, threads):
    """The loader's argument text for a neuron: its neurons= and threads= words, or none for one neuron."""
    if neurons is None:
        if threads != 1:
            _whole_number(loader, "badArgument", "threads", threads, "whole number of threads")
            raise SpikingArgumentError(f"mdx:{loader}:badArgument",
                                       "bad argument 'threads' (1 expected without neurons, got %r)" % (threads,))
        return None
    words = [f"neurons={_whole_number(loader, 'badArgument', 'neurons', neurons, 'whole number of neurons')}"]
    whole = _whole_number(loader, "badArgument", "threads", threads, "whole number of threads")
    if whole != 1:
        words.append(f"threads={whole}")
    return " ".join(words)


# The core's table of models, by Python class: each class below takes its
# model's name, loader and property order from its entry.
_TABLE = {entry["python_class"]: entry for entry in _core.model_table()}


class _Model(_core.Model):
    """What every model class shares: construction with properties, trains, context management."""

    __slots__ = ("_words",)
    _NAME = None
    _LOADER = None
    _ORDER = ()  # property names in the order the constructor applies them
    _ENGINE_ORDER = ()  # what the population engine adds to them, applied after them

    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        entry = _TABLE[cls.__name__]
        cls._NAME = entry["name"]
        cls._LOADER = entry["loader"]
        cls._ORDER = tuple(entry["properties"]) + cls._ENGINE_ORDER

    def __init__(self, argument=None, properties=None):
        super().__init__(self._NAME, argument)
        self._words = argument or ""
        self.configure(**(properties or {}))

    def configure(self, **properties):
        """Sets properties by name (or snake_case alias), in the class's own order.

        The order matters for the neuron: NumChannels clears SynapseStrength,
        so it is applied first whatever order the keywords come in. An unknown
        keyword is a TypeError; a value the model refuses warns and keeps the
        old value (SpikingWarning mdx:config:valueRefused).

        Example:
            >>> from spiking_elements import ShotNoiseNeuron
            >>> n = ShotNoiseNeuron()
            >>> n.configure(synapse_strength=[1.0, 1e-3], num_channels=1)
            >>> n.NumChannels, n.SynapseStrength.tolist()
            (1, [1.0, 0.001])
        """
        named = {}
        for key, value in properties.items():
            descriptor = getattr(type(self), key, None)
            if not isinstance(descriptor, _Property):
                raise TypeError(f"{type(self).__name__} has no property {key!r}; it has {', '.join(self._ORDER) or 'none'}")
            named[descriptor.name] = value
        for name in self._ORDER:
            if name in named:
                self.set_property(name, named[name])

    def step_trains(self, frame):
        """Steps one frame and returns its spike trains as a list of arrays, terminators removed.

        Example:
            >>> from spiking_elements import PoissonGenerator
            >>> g = PoissonGenerator(seed=3)
            >>> g.begin(100, 1e5)
            >>> [train.dtype.name for train in g.step_trains([0.0] * 100)]
            ['float64']
        """
        return split_trains(self.step(frame))

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.release()
        return False

    def __repr__(self):
        """The class and the words of the loader's argument that the model was opened with.

        Example:
            >>> from spiking_elements import PoissonGenerator
            >>> PoissonGenerator(seed=1, fibres=3)
            <PoissonGenerator seed=1 fibres=3>
        """
        opened = f"<{type(self).__name__}{' ' if self._words else ''}{self._words}"
        return opened + (">" if self.alive else ", released>")


class ShotNoiseNeuron(_Model):
    """A shot-noise threshold neuron fed by NumChannels spike trains (open_spikesum).

    Each input spike adds its channel's magnitude to that channel's
    conductance, which decays with the channel's time constant; when at an
    input spike the summed conductance reaches Threshold the neuron fires at
    that time, all conductances return to zero and inputs within dead_time are
    ignored. ``step`` takes the NumChannels trains one after another, each
    ended by -1, and returns the output spike times, -1 last.

    ``neurons``: how many neurons the handle holds (1 to 1,000,000; None for
    one neuron of its own), as ``open_spikesum('neurons=100 threads=2')``;
    ``threads``: how many threads a step splits them across (at most one per
    16 neurons). NumChannels, Threshold and dead_time then take one value for
    all neurons or one each; SynapseStrength one channel table for all (when
    every neuron has as many channels) or every neuron's, neuron 1's first;
    ``inputs`` (Inputs) the train of the step's input that each channel
    reads, counted from 1, neuron 1's channels first (None: the trains in
    channel order). ``step`` then takes any list of trains, such as a
    generator population's output, and returns one train per neuron.

    Keyword arguments: NumChannels (num_channels), SynapseStrength
    (synapse_strength: magnitude and time constant of each channel in turn),
    Threshold (threshold), dead_time; applied in that order, ``inputs`` last.

    Example:
        >>> from spiking_elements import ShotNoiseNeuron
        >>> n = ShotNoiseNeuron(NumChannels=2, SynapseStrength=[0.6, 1e-4, 0.6, 2e-4], Threshold=1)
        >>> n.begin(1000, 1e5)
        >>> n.step([1e-3, 1.02e-3, -1, 1.01e-3, -1]).tolist()
        [0.00101, -1.0]
        >>> cells = ShotNoiseNeuron(neurons=2, NumChannels=2, SynapseStrength=[0.6, 1e-4, 0.6, 2e-4],
        ...                         Threshold=1, inputs=[1, 2, 2, 3])
        >>> cells.begin(1000, 1e5)
        >>> [train.tolist() for train in cells.step_trains([1e-3, -1, 1.01e-3, -1, -1])]
        [[0.00101], []]
    """

    __slots__ = ()
    _ENGINE_ORDER = ("Inputs",)

    NumChannels = num_channels = _Property("NumChannels", int,
                                           "Input channels (per neuron); setting it clears SynapseStrength and Inputs.")
    SynapseStrength = synapse_strength = _Property(
        "SynapseStrength", None, "Magnitude and time constant (s) of each channel in turn, 2 x NumChannels values.")
    Threshold = threshold = _Property("Threshold", float, "Summed conductance at which the neuron fires.")
    dead_time = _Property("dead_time", float, "Seconds after an output spike in which inputs are ignored.")
    Inputs = inputs = _Property("Inputs", None, "The train each channel of every neuron reads, counted from 1.")

    def __init__(self, neurons=None, threads=1, inputs=None, **properties):
        if inputs is not None:
            properties["Inputs"] = inputs
        super().__init__(_neuron_argument(self._LOADER, neurons, threads), properties)


class RefractoryGenerator(_Model):
    """A refractory spike generator driven by a rate signal (open_refgen).

    Integrates the rate (spikes per second, one value per sample) against
    exponentially distributed thresholds, with a dead time of 0.75 ms after
    each spike and a two-exponential recovery; gives Repetition trains per
    frame, each starting from the state the previous one left.

    ``seed``: an integer from -2**63 to 2**64 - 1 for a reproducible stream
    (the same as ``open_refgen('seed=<seed>')``; s and s + 2**64 draw the
    same), None for one from the clock.
    ``fibres``: how many fibres the generator steps side by side (fibre k
    draws the stream of ``seed + k - 1``); ``threads``: how many threads a
    step splits them across (at most one per 16 fibres), as
    ``open_refgen('seed=1 fibres=16 threads=2')``.
    A frame of ``fibres`` columns gives each fibre its own rates; a vector is
    shared by all. Keyword arguments: spont (one value, or one per fibre),
    Repetition (repetition).

    Example:
        >>> from spiking_elements import RefractoryGenerator
        >>> g = RefractoryGenerator(seed=1, Repetition=2)
        >>> g.begin(1000, 1e5)
        >>> len(g.step_trains([100.0] * 1000))
        2
    """

    __slots__ = ()

    spont = _Property("spont", float, "Spontaneous rate (spikes/s) that scales the first interval of a run.")
    Repetition = repetition = _Property("Repetition", int, "Trains per frame.")

    def __init__(self, seed=None, fibres=1, threads=1, **properties):
        super().__init__(_generator_argument(self._LOADER, seed, fibres, threads), properties)


class PoissonGenerator(_Model):
    """A Poisson spike generator driven by a rate signal (open_poissgen).

    The refractory generator's integration without refractoriness: any number
    of spikes per sample, one train per frame. It has no properties.

    ``seed``: an integer of 64 bits for a reproducible stream, None for one
    from the clock; ``fibres`` and ``threads`` as for RefractoryGenerator.

    Example:
        >>> from spiking_elements import PoissonGenerator
        >>> g = PoissonGenerator(seed=1)
        >>> g.begin(1000, 1e5)
        >>> spikes = g.step([200.0] * 1000)
        >>> bool(spikes[-1] == -1)
        True
        >>> population = PoissonGenerator(seed=1, fibres=4)  # fibre k draws the stream of seed=k
        >>> population.begin(1000, 1e5)
        >>> len(population.step_trains([200.0] * 1000))
        4
    """

    __slots__ = ()

    def __init__(self, seed=None, fibres=1, threads=1):
        super().__init__(_generator_argument(self._LOADER, seed, fibres, threads), None)


def generator_classes():
    """The classes of the module's models that draw random streams (take a ``seed``), by model name.

    Sweeps run the generators this gives: the models of the core's table
    whose loader reads a seed, so a model added to the table is found here
    with no list to keep.

    Example:
        >>> from spiking_elements.models import generator_classes
        >>> generator_classes()["poissgen"].__name__
        'PoissonGenerator'
    """
    classes = {model.__name__: model for model in _Model.__subclasses__()}
    return {entry["name"]: classes[entry["python_class"]] for entry in _TABLE.values()
            if "seed" in entry["loader_words"]}
