// The help texts of the compiled module, shown by help(); each has an example.
#pragma once

namespace docstrings {

// Holds the help texts as raw string constants that can be shown unaltered. Line breaks and
// indentation belong to a text, and a closing parenthesis followed directly by a double quote ends
// it, so a text may hold either mark but not that pair. The texts restate limits and identifiers
// that ModelInstance and the argument checks enforce, so a change to one of those needs the same
// change here.
constexpr const char* MODULE = R"(Compiled core of spiking_elements: the plug-ins' models behind Python objects.

Use the classes of spiking_elements (ShotNoiseNeuron, RefractoryGenerator,
PoissonGenerator) and spiking_elements.spikesum_batch rather than this module.

Example:
    >>> from spiking_elements import _core
    >>> _core.live_instances() >= 0
    True
)";

// The example looks only at the last value because the times before it are drawn at random: 1000
// samples at 1e5 per second last 10 ms, so a rate of 200 per second gives about 2 spikes on
// average, and the list closes with -1 however many there are.
constexpr const char* MODEL = R"(One model of the table (spikesum, refgen or poissgen), driven as the plug-ins drive it.

The base of the model classes; its methods raise SpikingError subclasses with
the plug-ins' identifiers and warn with SpikingWarning.

Example:
    >>> from spiking_elements import _core
    >>> model = _core.Model("poissgen", "seed=1")
    >>> model.begin(1000, 1e5)
    >>> spikes = model.step([200.0] * 1000)
    >>> float(spikes[-1])
    -1.0
    >>> model.release()
)";

// The identifier in this text is put together in ModelInstance::open from the loader's name and
// the mnemonic outOfMemory, so renaming either one makes the text wrong.
constexpr const char* MODEL_INIT = R"(Creates the model `name` ("spikesum", "refgen" or "poissgen").

`argument` is the text a loader hands its model, e.g. "seed=7"; None for none.
Raises SpikingMemoryError (mdx:open_<name>:outOfMemory) when the model cannot be made.

Example:
    >>> from spiking_elements import _core
    >>> _core.Model("refgen", "seed=7").model_name
    'refgen'
)";

// Adding 0.1 before truncating forgives a size that arithmetic left just below a whole number:
// 999.95 becomes 1000.05 and gives 1000 samples, while 0.5 becomes 0.6, gives 0 and draws the
// emptyFrame warning. That warning comes after the run has started, so the model is then in a run
// of empty frames.
constexpr const char* BEGIN = R"(begin(frame_size, sample_rate): starts a run of frames.

`frame_size`: samples per frame, a finite real number; 0.1 is added and the sum
truncated, giving 0 to 2147483647; a frame_size above 0 that gives 0 samples
warns with mdx:begin:emptyFrame. `sample_rate`: samples per second, above 0,
with a finite period and frame duration, and no higher than a generator can
draw thresholds at (about 7.4e306). Refused with mdx:begin:badArgument,
mdx:begin:notStarted when the model has no memory for the run, or
mdx:begin:deadHandle after release().

Example:
    >>> from spiking_elements import PoissonGenerator
    >>> g = PoissonGenerator(seed=1)
    >>> g.begin(1000, 1e5)
)";

constexpr const char* STEP = R"(step(frame, ncols=None): runs one frame and returns its spike-time list.

`frame`: for a generator, at least frame_size rates (spikes per second); for
the neuron, NumChannels trains of spike times (seconds), each ended by a
negative value. Any real numeric dtype and layout is taken where every value
converts to a double exactly (arrays of more dimensions are read in column
order, as the host reads a matrix); bool, complex, text, 64-bit integers
beyond 2**53 are refused (mdx:step:badArgument). The GIL is released while
the model steps; Ctrl-C (SIGINT) stops the step soon after and raises
KeyboardInterrupt, the frame dropped, and the model then needs begin again
(mdx:step:notStarted until it has it).

Returns a float64 array: spike times in seconds from the frame's start, every
train ended by -1. With `ncols`, a (rows, ncols) array in column order whose
partly filled last row ends with -1, as mdx_step returns it.

Errors: mdx:step:badArgument, inputTooShort, notOrdered, outputTooLarge,
notStarted, notConfigured, restartNeeded, outOfMemory (also for an ncols wider
than any result), badOutput, deadHandle.

Example:
    >>> from spiking_elements import ShotNoiseNeuron
    >>> n = ShotNoiseNeuron(NumChannels=2, SynapseStrength=[0.6, 1e-4, 0.6, 2e-4], Threshold=1)
    >>> n.begin(1000, 1e5)
    >>> n.step([1e-3, 1.02e-3, -1, 1.01e-3, -1]).tolist()
    [0.00101, -1.0]
)";

// Ending a run does not lift the refusal that follows an interrupted step; ModelInstance clears
// that mark only in begin.
constexpr const char* FINISH = R"(finish(): ends the run; the model may begin again.

Example:
    >>> from spiking_elements import RefractoryGenerator
    >>> g = RefractoryGenerator(seed=1)
    >>> g.begin(100, 1e5)
    >>> g.finish()
)";

constexpr const char* RELEASE = R"(release(): destroys the model at once; every later call but release() raises
mdx:<command>:deadHandle. Also done by the garbage collector and on leaving a
`with` block; calling it again does nothing.

Example:
    >>> from spiking_elements import PoissonGenerator
    >>> g = PoissonGenerator()
    >>> g.release()
    >>> g.alive
    False
)";

// A warning does not stop the caller's code, so a script that must know whether the value was
// taken has to read it back or turn SpikingWarning into an error. With NumChannels at 2,
// SynapseStrength occupies 4 values, as in the example of STEP.
constexpr const char* SET_PROPERTY = R"(set_property(name, value): sets one named property, as one pair of mdx_config.

`name` is matched exactly, case included. `value`: a real number or array of at
least as many values as the property occupies (SynapseStrength: 2 x NumChannels).
Errors: mdx:config:badName, nameTooLong, badArgument, outOfMemory, deadHandle.
Warnings (SpikingWarning, the old value kept): mdx:config:valueRefused,
unknownProperty, noProperties.

Example:
    >>> from spiking_elements import RefractoryGenerator
    >>> g = RefractoryGenerator()
    >>> g.set_property("Repetition", 5)
    >>> g.Repetition
    5
)";

// The array has as many values as the model counts for the property, so a single number also comes
// back as an array, here of length 1.
constexpr const char* GET_PROPERTY = R"(get_property(name): the values of one named property as a float64 array.

None, with a SpikingWarning (mdx:config:unknownProperty or noProperties),
when the model has no such property.

Example:
    >>> from spiking_elements import RefractoryGenerator
    >>> RefractoryGenerator().get_property("spont").tolist()
    [50.0]
)";

constexpr const char* ALIVE = R"(False once the model was released.

Example:
    >>> from spiking_elements import PoissonGenerator
    >>> PoissonGenerator().alive
    True
)";

constexpr const char* MODEL_NAME = R"(The model's name in the table: "spikesum", "refgen" or "poissgen".

Example:
    >>> from spiking_elements import PoissonGenerator
    >>> PoissonGenerator().model_name
    'poissgen'
)";

// The example is the run of STEP's example in one call. Read by columns, its `para` becomes 0.6,
// 1e-4, 0.6, 2e-4, the same list as SynapseStrength there, and 0.01 s at 1e-5 s per sample gives
// floor(1000 + 0.5) = 1000 samples, so both print the same spike.
constexpr const char* SPIKESUM_BATCH = R"(spikesum_batch(spike_in, N, para, tdres, dur, dead_time=0.0): the shot-noise
neuron once over a whole input, with threshold 1.

`spike_in`: N trains of spike times (seconds), each ended by -1. `N`: channels.
`para`: magnitude and time constant of each channel in turn (2 x N values; a
(2, N) array read in column order). `tdres`: seconds per sample. `dur`:
seconds. `dead_time`: seconds after an output spike in which inputs are
ignored. Returns the output spike times, -1 last. Ctrl-C (SIGINT) stops the
run soon after and raises KeyboardInterrupt.

Errors: mdx:spikesum_batch:badArgument, inputTooShort, outOfMemory; warning
mdx:spikesum_batch:propertyRefused.

Example:
    >>> from spiking_elements import spikesum_batch
    >>> spikesum_batch([1e-3, 1.02e-3, -1, 1.01e-3, -1], 2, [[0.6, 0.6], [1e-4, 2e-4]], 1e-5, 0.01).tolist()
    [0.00101, -1.0]
)";

// The example compares two counts because other models may be open already, which makes the
// absolute number unpredictable.
constexpr const char* LIVE_INSTANCES = R"(How many models are open in this process (made and not yet released).

Example:
    >>> from spiking_elements import _core, PoissonGenerator
    >>> before = _core.live_instances()
    >>> g = PoissonGenerator()
    >>> _core.live_instances() - before
    1
)";

constexpr const char* MODEL_TABLE = R"(The models of the core, in the order of its table: for each a dict of its
name, python_class, loader, properties (in the order they are applied),
loader_words (the keys its loader reads), population (whether it runs many
instances in one handle) and lanes.

Example:
    >>> from spiking_elements import _core
    >>> [entry["python_class"] for entry in _core.model_table()]
    ['ShotNoiseNeuron', 'RefractoryGenerator', 'PoissonGenerator']
)";

}  // namespace docstrings
