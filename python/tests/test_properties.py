"""Properties as keyword arguments and attributes, with the plug-ins' checks and warnings."""
import warnings

import numpy as np
import pytest

import spiking_elements as se


def identifiers(caught):
    return [record.message.identifier for record in caught if isinstance(record.message, se.SpikingWarning)]


def test_defaults_and_values_read_back_by_name_and_alias():
    neuron = se.ShotNoiseNeuron(num_channels=2, synapse_strength=[[0.6, 0.5], [1e-4, 2e-4]], threshold=2, dead_time=1e-3)
    assert neuron.NumChannels == 2 and neuron.num_channels == 2
    assert neuron.SynapseStrength.tolist() == [0.6, 1e-4, 0.5, 2e-4]
    assert neuron.Threshold == 2.0 and neuron.dead_time == 1e-3
    generator = se.RefractoryGenerator()
    assert (generator.spont, generator.Repetition) == (50.0, 1)
    generator.repetition = 7.4
    assert generator.Repetition == 7


def test_num_channels_applies_before_synapse_strength_whatever_the_keyword_order():
    neuron = se.ShotNoiseNeuron(SynapseStrength=[0.6, 1e-4, 0.6, 2e-4], Threshold=1, NumChannels=2)
    neuron.begin(1000, 1e5)
    assert neuron.step([1e-3, 1.02e-3, -1, 1.01e-3, -1]).tolist() == [1.01e-3, -1.0]


@pytest.mark.parametrize("make, name, value, identifier", [
    (se.RefractoryGenerator, "spont", float("nan"), "mdx:config:valueRefused"),
    (se.RefractoryGenerator, "Repetition", 1e12, "mdx:config:valueRefused"),
    (se.ShotNoiseNeuron, "NumChannels", 0.5, "mdx:config:valueRefused"),
    (se.ShotNoiseNeuron, "SynapseStrength", [1.0, 0.0], "mdx:config:valueRefused"),
    (se.RefractoryGenerator, "repetition", 2, "mdx:config:unknownProperty"),
    (se.ShotNoiseNeuron, "threshold", 2, "mdx:config:unknownProperty"),
    (se.ShotNoiseNeuron, "Threshold\0xyz", 5, "mdx:config:unknownProperty"),
    (se.PoissonGenerator, "spont", 1, "mdx:config:noProperties"),
], ids=lambda case: case if isinstance(case, str) else None)
def test_refused_values_warn_with_the_plugins_identifier_and_keep_the_old_value(make, name, value, identifier):
    model = make()
    before = model.get_property(name) if identifier == "mdx:config:valueRefused" else None
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        model.set_property(name, value)
    assert identifiers(caught) == [identifier]
    if before is not None:
        assert np.array_equal(model.get_property(name), before)


@pytest.mark.parametrize("make, name, value, used", [
    (lambda: se.RefractoryGenerator(fibres=5), "spont", np.arange(6.0), 5),
    (lambda: se.RefractoryGenerator(fibres=5), "spont", np.arange(25.0).reshape(5, 5), 5),
    (lambda: se.ShotNoiseNeuron(), "Threshold", [1.0, 2.0], 1),
], ids=["6 for 5 fibres", "5x5 for 5 fibres", "2 for one value"])
def test_more_values_than_a_property_uses_warn_and_the_first_ones_are_taken(make, name, value, used):
    model = make()
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        model.set_property(name, value)
    assert identifiers(caught) == ["mdx:config:extraValues"]
    given = np.size(value)
    assert f"{given} given, the first {used} taken" in str(caught[0].message)
    assert np.array_equal(np.ravel(model.get_property(name)), np.ravel(value, order="F")[:used])


def test_a_refusal_warning_says_why_and_what_stays_as_the_plugins_say():
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        se.ShotNoiseNeuron().set_property("NumChannels", 0)
        se.ShotNoiseNeuron().set_property("threshold", 2)
    assert [str(record.message) for record in caught] == [
        "This module doesn't support this Property. (NumChannels 0 refused: a whole number from 1 to 2147483647 "
        "expected; NumChannels stays 1)",
        "This module doesn't support this Property. (no property 'threshold'; did you mean 'Threshold'?)",
    ]


def test_a_frame_size_that_rounds_to_no_sample_warns():
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        se.PoissonGenerator().begin(0.5, 1e5)
    assert identifiers(caught) == ["mdx:begin:emptyFrame"]


def test_refused_values_become_errors_under_an_error_filter():
    with warnings.catch_warnings():
        warnings.simplefilter("error", se.SpikingWarning)
        with pytest.raises(se.SpikingWarning) as raised:
            se.RefractoryGenerator(spont=float("nan"))
    assert raised.value.identifier == "mdx:config:valueRefused"


@pytest.mark.parametrize("name, value, identifier", [
    (3, 1.0, "mdx:config:badName"),
    ("x" * 1000, 1.0, "mdx:config:nameTooLong"),
    ("SynapseStrength", [0.6, 1e-3, 0.6], "mdx:config:badArgument"),
    ("Threshold", "1", "mdx:config:badArgument"),
    ("Threshold", True, "mdx:config:badArgument"),
    ("Threshold", 1 + 0j, "mdx:config:badArgument"),
    ("Threshold", np.int64(2**53 + 1), "mdx:config:badArgument"),
])
def test_values_the_plugin_refuses_raise_its_identifier(name, value, identifier):
    neuron = se.ShotNoiseNeuron(NumChannels=2)
    with pytest.raises(se.SpikingArgumentError) as raised:
        neuron.set_property(name, value)
    assert raised.value.identifier == identifier
    assert isinstance(raised.value, ValueError)


def test_a_name_of_999_characters_is_only_unknown():
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        se.ShotNoiseNeuron().set_property("x" * 999, 1.0)
    assert identifiers(caught) == ["mdx:config:unknownProperty"]


def test_unknown_keywords_and_attributes_are_refused_as_python_refuses_them():
    with pytest.raises(TypeError):
        se.RefractoryGenerator(Repetiton=3)
    generator = se.RefractoryGenerator()
    with pytest.raises(AttributeError):
        generator.Repetiton = 3


def test_changing_num_channels_after_begin_needs_a_restart():
    neuron = se.ShotNoiseNeuron(NumChannels=1, SynapseStrength=[1.0, 1e-3])
    neuron.begin(100, 1e5)
    neuron.configure(NumChannels=2, SynapseStrength=[1.0, 1e-3, 1.0, 1e-3])
    with pytest.raises(se.SpikingStateError) as raised:
        neuron.step([-1, -1])
    assert raised.value.identifier == "mdx:step:restartNeeded"
    neuron.finish()
    neuron.begin(100, 1e5)
    assert neuron.step([-1, -1]).tolist() == [-1.0]


def test_a_population_takes_one_spont_for_all_fibres_or_one_per_fibre():
    with se.RefractoryGenerator(fibres=3, spont=5.0, Repetition=2) as population:
        assert population.spont.tolist() == [5.0, 5.0, 5.0]
        population.spont = [0.5, 10.0, 60.0]
        assert population.spont.tolist() == [0.5, 10.0, 60.0]
        assert population.Repetition == 2
    with se.RefractoryGenerator(spont=7.0) as single:
        assert single.spont == 7.0


def test_every_model_of_the_table_has_its_class_and_property_order():
    for entry in se._core.model_table():
        model = getattr(se, entry["python_class"])
        assert model._NAME == entry["name"] and model._LOADER == entry["loader"]
        assert model._ORDER[:len(entry["properties"])] == tuple(entry["properties"])
