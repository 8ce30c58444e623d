"""A sweep on a dask.distributed LocalCluster gives the bits of the same sweep run serially."""
import numpy as np
import pytest

from spiking_elements.sweep import generator_run, seed_for, sweep
from conftest import same_bits

distributed = pytest.importorskip("distributed")

SAMPLE_RATE = 1e5
FRAME = 2000


def settings():
    time = np.arange(2 * FRAME) / SAMPLE_RATE
    rate = 200 + 150 * np.sin(2 * np.pi * 100 * time)
    frames = [rate[:FRAME], rate[FRAME:]]
    cases = [{"model": model, "frames": frames, "frame_size": FRAME, "sample_rate": SAMPLE_RATE,
              "properties": properties}
             for model, properties in (("refgen", {"Repetition": 3}), ("poissgen", {}))]
    return cases * 4


def test_cluster_sweep_gives_the_serial_bits():
    serial = sweep(generator_run, settings(), base_seed=1000)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        on_cluster = sweep(generator_run, settings(), base_seed=1000, client=client)
    assert len(on_cluster) == len(serial) == 8
    for cluster_run, serial_run in zip(on_cluster, serial):
        assert all(same_bits(frame, expected) for frame, expected in zip(cluster_run, serial_run))
    # Each task has its own seed: no two runs of the same model repeat each other.
    assert not same_bits(serial[0][0], serial[2][0])


def test_seeds_come_from_the_base_seed_and_the_index_within_64_bits():
    assert [seed_for(2**63 - 3, index) for index in range(3)] == [2**63 - 3, 2**63 - 2, 2**63 - 1]
    with pytest.raises(ValueError) as raised:
        sweep(generator_run, settings()[:4], base_seed=2**63 - 3)
    assert raised.value.identifier == "mdx:sweep:badSeed"
