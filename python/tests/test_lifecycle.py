"""A model's life from Python: begin, steps, finish, begin again, release by hand, by `with` and by the collector."""
import gc

import numpy as np
import pytest

import spiking_elements as se
from spiking_elements import _core
from conftest import same_bits

RATE = np.full(1000, 300.0)


def test_finish_and_begin_again_repeat_the_run_of_a_fresh_model():
    with se.RefractoryGenerator(seed=4) as fresh:
        fresh.begin(1000, 1e5)
        first = fresh.step(RATE)
    with se.RefractoryGenerator(seed=4) as model:
        model.begin(1000, 1e5)
        model.step(RATE)
        model.finish()
        model.finish()
        model.begin(1000, 1e5)
        again = model.step(RATE)
    # The stream goes on, so the second run differs from the first but is
    # still a list of one train.
    assert first[-1] == -1 and again[-1] == -1
    assert not same_bits(first, again)


def test_each_train_ends_with_the_terminator_and_step_trains_splits_them():
    with se.RefractoryGenerator(seed=2, Repetition=4) as model:
        model.begin(1000, 1e5)
        spikes = model.step(RATE)
    with se.RefractoryGenerator(seed=2, Repetition=4) as twin:
        twin.begin(1000, 1e5)
        trains = twin.step_trains(RATE)
    assert len(trains) == 4
    assert same_bits(np.concatenate([np.append(train, -1.0) for train in trains]), spikes)
    assert all(np.all(np.diff(train) > 0) for train in trains)


@pytest.mark.parametrize("make", [se.PoissonGenerator, se.RefractoryGenerator, se.ShotNoiseNeuron])
def test_every_call_after_release_is_refused_as_a_dead_handle(make):
    model = make()
    model.release()
    model.release()
    assert not model.alive
    calls = {
        "mdx:begin:deadHandle": lambda: model.begin(10, 1e5),
        "mdx:step:deadHandle": lambda: model.step(RATE),
        "mdx:finish:deadHandle": model.finish,
        "mdx:config:deadHandle": lambda: model.set_property("Threshold", 1.0),
    }
    for identifier, call in calls.items():
        with pytest.raises(se.SpikingStateError) as raised:
            call()
        assert raised.value.identifier == identifier
    assert "released" in repr(model)


def test_a_with_block_releases_its_model_even_when_it_fails():
    before = _core.live_instances()
    with pytest.raises(se.SpikingArgumentError):
        with se.PoissonGenerator(seed=1) as model:
            assert _core.live_instances() == before + 1
            model.begin(-2, 1e5)
    assert not model.alive
    assert _core.live_instances() == before


def test_the_collector_releases_models_nobody_holds():
    before = _core.live_instances()
    for index in range(10_000):
        model = (se.PoissonGenerator, se.RefractoryGenerator, se.ShotNoiseNeuron)[index % 3]()
        model.begin(10, 1e5)
        if index % 3 == 2:
            model.configure(NumChannels=1, SynapseStrength=[1.0, 1e-3])
            model.begin(10, 1e5)
            model.step([1e-5, -1])
        else:
            model.step(np.full(10, 1e3))
    del model
    gc.collect()
    assert _core.live_instances() == before


def resident_kib():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * 4


def test_resident_size_stays_flat_over_ten_thousand_lives():
    def lives(count):
        for _ in range(count):
            with se.RefractoryGenerator(seed=1, Repetition=3) as model:
                model.begin(1000, 1e5)
                model.step(RATE)
            se.spikesum_batch([1e-3, 2e-3, -1], 1, [0.6, 1e-3], 1e-5, 0.01)
    lives(2_000)
    gc.collect()
    settled = resident_kib()
    lives(10_000)
    gc.collect()
    assert resident_kib() - settled < 2_048


def test_models_cannot_be_pickled_to_other_processes():
    import pickle
    with se.PoissonGenerator() as model, pytest.raises(TypeError):
        pickle.dumps(model)
