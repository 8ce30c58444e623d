"""Wrong arguments of every command end in an exception with the plug-ins' identifier, never in a crash."""
import numpy as np
import pytest

import spiking_elements as se


def started(make, frame_size=100):
    model = make()
    model.begin(frame_size, 1e5)
    return model


def neuron(channels=2, begun=True):
    model = se.ShotNoiseNeuron(NumChannels=channels, SynapseStrength=[0.6, 1e-4] * channels)
    if begun:
        model.begin(100, 1e5)
    return model


CASES = [
    ("begin frame_size text", lambda: se.PoissonGenerator().begin("10", 1e5), "mdx:begin:badArgument"),
    ("begin frame_size negative", lambda: se.PoissonGenerator().begin(-2, 1e5), "mdx:begin:badArgument"),
    ("begin frame_size huge", lambda: se.PoissonGenerator().begin(2**31, 1e5), "mdx:begin:badArgument"),
    ("begin frame_size beyond doubles", lambda: se.PoissonGenerator().begin(10**400, 1e5), "mdx:begin:badArgument"),
    ("begin frame_size NaN", lambda: se.PoissonGenerator().begin(float("nan"), 1e5), "mdx:begin:badArgument"),
    ("begin frame_size array", lambda: se.PoissonGenerator().begin([10, 20], 1e5), "mdx:begin:badArgument"),
    ("begin frame_size bool", lambda: se.PoissonGenerator().begin(True, 1e5), "mdx:begin:badArgument"),
    ("begin frame_size None", lambda: se.PoissonGenerator().begin(None, 1e5), "mdx:begin:badArgument"),
    ("begin sample_rate zero", lambda: se.PoissonGenerator().begin(10, 0), "mdx:begin:badArgument"),
    ("begin sample_rate Inf", lambda: se.PoissonGenerator().begin(10, float("inf")), "mdx:begin:badArgument"),
    ("begin sample_rate complex", lambda: se.PoissonGenerator().begin(10, 1e5 + 1j), "mdx:begin:badArgument"),
    ("begin sample_rate with an infinite period", lambda: se.PoissonGenerator().begin(10, 4e-309),
     "mdx:begin:badArgument"),
    ("begin sample_rate above any threshold draw", lambda: se.PoissonGenerator().begin(10, 1e307),
     "mdx:begin:badArgument"),
    ("step too short", lambda: started(se.PoissonGenerator).step(np.ones(99)), "mdx:step:inputTooShort"),
    ("fibres zero", lambda: se.PoissonGenerator(fibres=0), "mdx:open_poissgen:badArgument"),
    ("fibres beyond the most", lambda: se.RefractoryGenerator(fibres=10**7), "mdx:open_refgen:badArgument"),
    ("fibres text", lambda: se.PoissonGenerator(fibres="4"), "mdx:open_poissgen:badArgument"),
    ("threads zero", lambda: se.RefractoryGenerator(fibres=4, threads=0), "mdx:open_refgen:badArgument"),
    ("step of neither a vector nor a column per fibre",
     lambda: started(lambda: se.PoissonGenerator(fibres=4)).step(np.ones((100, 3))), "mdx:step:badShape"),
    ("step of fibre columns too short",
     lambda: started(lambda: se.PoissonGenerator(fibres=4)).step(np.ones((99, 4))), "mdx:step:inputTooShort"),
    ("spont of neither one value nor one per fibre",
     lambda: se.RefractoryGenerator(fibres=4, spont=[1.0, 2.0]), "mdx:config:badArgument"),
    ("step NaN rate", lambda: started(se.RefractoryGenerator).step(np.full(100, np.nan)), "mdx:step:badArgument"),
    ("step Inf rate", lambda: started(se.PoissonGenerator).step(np.full(100, np.inf)), "mdx:step:badArgument"),
    ("step text", lambda: started(se.PoissonGenerator).step("a" * 100), "mdx:step:badArgument"),
    ("step ragged list", lambda: started(se.PoissonGenerator).step([[1.0], [1.0, 2.0]]), "mdx:step:badArgument"),
    ("step object array", lambda: started(se.PoissonGenerator).step(np.array([object()] * 100)),
     "mdx:step:badArgument"),
    ("step huge output", lambda: started(se.PoissonGenerator).step(np.full(100, 1e12)), "mdx:step:outputTooLarge"),
    ("step ncols zero", lambda: started(se.PoissonGenerator).step(np.ones(100), 0.4), "mdx:step:badArgument"),
    ("step ncols text", lambda: started(se.PoissonGenerator).step(np.ones(100), "2"), "mdx:step:badArgument"),
    ("step ncols wider than any result", lambda: started(se.PoissonGenerator).step(np.ones(100), 2.0**28),
     "mdx:step:outOfMemory"),
    ("step neuron times going back", lambda: neuron().step([2e-3, 1e-3, -1, -1]), "mdx:step:notOrdered"),
    ("step neuron too few trains", lambda: neuron().step([1e-3, -1]), "mdx:step:inputTooShort"),
    ("step neuron NaN time", lambda: neuron().step([np.nan, -1, -1]), "mdx:step:badArgument"),
    ("step neuron not begun", lambda: neuron(begun=False).step([-1, -1]), "mdx:step:notStarted"),
    ("step neuron not configured", lambda: started(lambda: se.ShotNoiseNeuron(NumChannels=2)).step([-1, -1]),
     "mdx:step:notConfigured"),
    ("neurons zero", lambda: se.ShotNoiseNeuron(neurons=0), "mdx:open_spikesum:badArgument"),
    ("neurons beyond a million", lambda: se.ShotNoiseNeuron(neurons=1000001), "mdx:open_spikesum:badArgument"),
    ("neuron threads without neurons", lambda: se.ShotNoiseNeuron(threads=2), "mdx:open_spikesum:badArgument"),
    ("neuron strengths of neither one table nor all",
     lambda: se.ShotNoiseNeuron(neurons=3, NumChannels=2, SynapseStrength=[0.6, 1e-4] * 3), "mdx:config:badArgument"),
    ("neuron inputs short", lambda: se.ShotNoiseNeuron(neurons=3, inputs=[1, 2]), "mdx:config:badArgument"),
    ("neuron input train missing",
     lambda: started(lambda: se.ShotNoiseNeuron(neurons=2, inputs=[1, 3])).step([-1, -1]), "mdx:step:inputTooShort"),
    ("seed float", lambda: se.RefractoryGenerator(seed=1e3), "mdx:open_refgen:badSeed"),
    ("seed text", lambda: se.PoissonGenerator(seed="1"), "mdx:open_poissgen:badSeed"),
    ("seed beyond 64 bits", lambda: se.PoissonGenerator(seed=2**64), "mdx:open_poissgen:badSeed"),
    ("seed below -2**63", lambda: se.PoissonGenerator(seed=-(2**63) - 1), "mdx:open_poissgen:badSeed"),
    ("seed bool", lambda: se.RefractoryGenerator(seed=True), "mdx:open_refgen:badSeed"),
    ("batch spike_in text", lambda: se.spikesum_batch("x", 1, [1, 1e-3], 1e-5, 0.01), "mdx:spikesum_batch:badArgument"),
    ("batch N fraction", lambda: se.spikesum_batch([-1], 1.5, [1, 1e-3], 1e-5, 0.01), "mdx:spikesum_batch:badArgument"),
    ("batch N zero", lambda: se.spikesum_batch([-1], 0, [1, 1e-3], 1e-5, 0.01), "mdx:spikesum_batch:badArgument"),
    ("batch para short", lambda: se.spikesum_batch([-1, -1], 2, [1, 1e-3, 1], 1e-5, 0.01),
     "mdx:spikesum_batch:badArgument"),
    ("batch time constant zero", lambda: se.spikesum_batch([-1], 1, [1, 0], 1e-5, 0.01),
     "mdx:spikesum_batch:badArgument"),
    ("batch tdres zero", lambda: se.spikesum_batch([-1], 1, [1, 1e-3], 0, 0.01), "mdx:spikesum_batch:badArgument"),
    ("batch dur negative", lambda: se.spikesum_batch([-1], 1, [1, 1e-3], 1e-5, -1), "mdx:spikesum_batch:badArgument"),
    ("batch dur too many samples", lambda: se.spikesum_batch([-1], 1, [1, 1e-3], 1e-9, 1e3),
     "mdx:spikesum_batch:badArgument"),
    ("batch dead_time NaN", lambda: se.spikesum_batch([-1], 1, [1, 1e-3], 1e-5, 0.01, float("nan")),
     "mdx:spikesum_batch:badArgument"),
    ("batch too few trains", lambda: se.spikesum_batch([1e-3, -1], 2, [1, 1e-3, 1, 1e-3], 1e-5, 0.01),
     "mdx:spikesum_batch:inputTooShort"),
    ("batch Inf spike time", lambda: se.spikesum_batch([np.inf, -1], 1, [1, 1e-3], 1e-5, 0.01),
     "mdx:spikesum_batch:badArgument"),
    ("batch times going back", lambda: se.spikesum_batch([2e-3, 1e-3, -1], 1, [1, 1e-3], 1e-5, 0.01),
     "mdx:spikesum_batch:notOrdered"),
    ("begin of fibres one of which cannot start a run",
     lambda: se.RefractoryGenerator(seed=7, fibres=2, spont=[50.0, -1e-305]).begin(100, 1e5), "mdx:begin:notStarted"),
    ("split_trains unended", lambda: se.split_trains([1e-3, -1, 2e-3]), "mdx:split_trains:badArgument"),
    ("split_trains matrix", lambda: se.split_trains(np.ones((2, 2))), "mdx:split_trains:badArgument"),
]


@pytest.mark.parametrize("call, identifier", [case[1:] for case in CASES], ids=[case[0] for case in CASES])
def test_each_wrong_call_raises_its_identifier(call, identifier):
    with pytest.raises(se.SpikingError) as raised:
        call()
    assert raised.value.identifier == identifier
    assert identifier in str(raised.value)


WRONG_TYPES = [
    ("step text", lambda: started(se.PoissonGenerator).step("abc")),
    ("step bool", lambda: started(se.PoissonGenerator).step(True)),
    ("step complex", lambda: started(se.PoissonGenerator).step(np.ones(100, dtype=complex))),
    ("step objects", lambda: started(se.PoissonGenerator).step([object()] * 100)),
    ("step ragged list", lambda: started(se.PoissonGenerator).step([[1.0], [1.0, 2.0]])),
    ("step ncols text", lambda: started(se.PoissonGenerator).step(np.ones(100), "2")),
    ("begin frame_size text", lambda: se.PoissonGenerator().begin("10", 1e5)),
    ("begin sample_rate None", lambda: se.PoissonGenerator().begin(10, None)),
    ("property name number", lambda: se.RefractoryGenerator().set_property(5, 1.0)),
    ("property value text", lambda: se.RefractoryGenerator().set_property("spont", "50")),
    ("seed text", lambda: se.PoissonGenerator(seed="1")),
    ("seed float", lambda: se.PoissonGenerator(seed=1.0)),
    ("fibres text", lambda: se.PoissonGenerator(fibres="4")),
    ("batch spike_in text", lambda: se.spikesum_batch("x", 1, [1, 1e-3], 1e-5, 0.01)),
    ("sweep_seed base text", lambda: se.sweep_seed("5", 1)),
]
WRONG_VALUES = [
    ("step NaN", lambda: started(se.PoissonGenerator).step(np.full(100, np.nan))),
    ("step too short", lambda: started(se.PoissonGenerator).step(np.ones(99))),
    ("step int64 without an exact double", lambda: started(se.PoissonGenerator).step(np.full(100, 2**53 + 1))),
    ("begin frame_size negative", lambda: se.PoissonGenerator().begin(-2, 1e5)),
    ("begin frame_size of two values", lambda: se.PoissonGenerator().begin([10, 20], 1e5)),
    ("seed beyond 64 bits", lambda: se.PoissonGenerator(seed=2**64)),
    ("sweep_seed base negative", lambda: se.sweep_seed(-1, 1)),
]


@pytest.mark.parametrize("call", [case[1] for case in WRONG_TYPES], ids=[case[0] for case in WRONG_TYPES])
def test_a_wrong_type_is_an_argument_error_and_a_type_error(call):
    with pytest.raises(se.SpikingTypeError) as raised:
        call()
    assert isinstance(raised.value, se.SpikingArgumentError) and isinstance(raised.value, TypeError)


@pytest.mark.parametrize("call", [case[1] for case in WRONG_VALUES], ids=[case[0] for case in WRONG_VALUES])
def test_a_wrong_value_of_the_right_type_is_no_type_error(call):
    with pytest.raises(se.SpikingArgumentError) as raised:
        call()
    assert not isinstance(raised.value, TypeError)


@pytest.mark.parametrize("seed, same_as", [(2**63, -(2**63)), (2**64 - 1, -1), (2**63 + 5, -(2**63) + 5)])
def test_seeds_to_2_64_are_taken_as_the_loaders_take_them(seed, same_as):
    rate = np.full(1000, 3000.0)
    with se.PoissonGenerator(seed=seed) as generator, se.PoissonGenerator(seed=same_as) as twin:
        generator.begin(1000, 1e5)
        twin.begin(1000, 1e5)
        assert np.array_equal(generator.step(rate), twin.step(rate))


def test_errors_subclass_the_builtin_that_fits():
    assert issubclass(se.SpikingArgumentError, ValueError)
    assert issubclass(se.SpikingStateError, RuntimeError)
    assert issubclass(se.SpikingMemoryError, MemoryError)
    for case in (se.SpikingArgumentError, se.SpikingStateError, se.SpikingMemoryError):
        assert issubclass(case, se.SpikingError)


def test_errors_survive_pickling_with_their_identifier():
    import pickle
    error = pickle.loads(pickle.dumps(se.SpikingStateError("mdx:step:notStarted", "begin first")))
    assert (type(error), error.identifier) == (se.SpikingStateError, "mdx:step:notStarted")


def test_a_model_still_gives_its_twins_frames_after_every_wrong_call():
    rate = np.linspace(0, 2000, 100)
    with se.RefractoryGenerator(seed=9, Repetition=2) as model, se.RefractoryGenerator(seed=9, Repetition=2) as twin:
        model.begin(100, 1e5)
        twin.begin(100, 1e5)
        for wrong in ([1.0], "x", np.full(100, np.nan), np.ones(100, dtype=bool), np.ones(100, dtype=complex)):
            with pytest.raises(se.SpikingArgumentError):
                model.step(wrong)
        assert np.array_equal(model.step(rate), twin.step(rate))
