"""Trains as neo.SpikeTrain objects, when neo is installed."""
import numpy as np
import pytest

import spiking_elements as se

neo = pytest.importorskip("neo")
pq = pytest.importorskip("quantities")


def test_trains_of_a_step_become_spike_trains_in_seconds():
    with se.RefractoryGenerator(seed=3, Repetition=3) as model:
        model.begin(10_000, 1e5)
        trains = model.step_trains(np.full(10_000, 200.0))
    spike_trains = se.to_neo(trains, t_stop=0.1)
    assert [len(train) for train in spike_trains] == [len(train) for train in trains]
    for spike_train, train in zip(spike_trains, trains):
        assert isinstance(spike_train, neo.SpikeTrain)
        assert spike_train.units == pq.s
        assert np.array_equal(spike_train.magnitude, train)
        assert float(spike_train.t_stop) == 0.1
