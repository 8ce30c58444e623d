"""A sweep on a dask.distributed LocalCluster gives the bits and failures of the same sweep run serially."""
import numpy as np
import pytest

import spiking_elements as se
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
             for model, properties in (("refgen", {"Repetition": 3}), ("poissgen", {"fibres": 2}))]
    return cases * 4


def test_cluster_sweep_gives_the_serial_bits_and_failures():
    params = settings() + [dict(settings()[1], frames=[np.full(FRAME, np.nan)])]
    serial = se.sweep(se.generator_run, params, seed=1000, on_error="collect")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        on_cluster = se.sweep(se.generator_run, params, seed=1000, client=client, on_error="collect", chunk_size=3)
    assert on_cluster.seeds == serial.seeds
    assert on_cluster.failures == serial.failures
    assert [failure.index for failure in serial.failures] == [len(params) - 1]
    for cluster_run, serial_run in zip(on_cluster.results[:-1], serial.results[:-1]):
        assert all(same_bits(frame, expected) for frame, expected in zip(cluster_run, serial_run))
