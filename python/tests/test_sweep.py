"""Sweeps: the seed rule shared with Octave, task(param, seed), workers that give the serial results, failures."""
import os
import pickle

import numpy as np
import pytest

import spiking_elements as se
from conftest import same_bits

FRAME = 1000
SAMPLE_RATE = 1e5


def setting(model="poissgen", fibres=4, rate=3000.0):
    return {"model": model, "frames": [[rate] * FRAME, [rate / 2] * FRAME], "frame_size": FRAME,
            "sample_rate": SAMPLE_RATE, "properties": {"fibres": fibres}}


def fibre_trains(run):
    """Every fibre's train of every frame of one generator_run."""
    return [train for frame in run for train in se.split_trains(frame)]


# Module-level tasks, so that worker processes can load them.
def param_and_seed(param, seed):
    return param, seed


def inverse(param, seed):
    return 1 / param


def refused_step(param, seed):
    with se.PoissonGenerator(seed=seed) as generator:
        generator.begin(10, SAMPLE_RATE)
        return generator.step([param] * 10)


def unsendable(param, seed):
    return (lambda: param) if param == 2 else param


def interrupted(param, seed):
    if param == 1:
        raise KeyboardInterrupt
    return param


def exits(param, seed):
    if param == 1:
        os._exit(3)
    return param


def test_seeds_are_octaves_sweep_seed(octave):
    bases = [0, 1, 7, 123456789, 2**53 - 1]
    ks = [1, 2, 3, 1000, 2**31, 2**53 - 1]
    cases = [(base, k) for base in bases for k in ks]
    got = octave("put('seeds', arrayfun(@sweep_seed, take('base'), take('k')));",
                 base=[base for base, _ in cases], k=[k for _, k in cases])
    assert [int(seed) for seed in got["seeds"]] == [se.sweep_seed(base, k) for base, k in cases]


def test_params_i_gets_the_seed_octaves_sweep_gives_its_task_i_plus_1(octave):
    got = octave("[~, ~, seeds] = mdx_sweep(@(param, seed) param, num2cell(1:5), 'Seed', 123, 'Progress', false);"
                 "put('seeds', seeds);")
    assert [int(seed) for seed in got["seeds"]] == se.sweep(param_and_seed, range(5), seed=123).seeds


def test_task_i_gets_the_seed_of_octaves_task_i_plus_1_and_is_called_with_param_then_seed():
    results, failures, seeds = se.sweep(param_and_seed, ["a", "b", "c"], seed=7)
    assert seeds == [se.sweep_seed(7, k) for k in (1, 2, 3)]
    assert results == [("a", seeds[0]), ("b", seeds[1]), ("c", seeds[2])]
    assert failures == []


def test_no_fibre_of_a_task_repeats_a_fibre_of_another():
    runs = se.sweep(se.generator_run, [setting()] * 3, seed=10).results
    trains = [fibre_trains(run) for run in runs]
    for first in range(3):
        for second in range(first + 1, 3):
            assert not any(same_bits(a, b) for a in trains[first] for b in trains[second])


@pytest.mark.parametrize("call", [
    lambda: se.sweep(param_and_seed, [1], seed=1.7),
    lambda: se.sweep(param_and_seed, [1], seed=True),
    lambda: se.sweep(param_and_seed, [1], seed="5"),
    lambda: se.sweep(param_and_seed, [1], seed=5.0),
    lambda: se.sweep(param_and_seed, [1], seed=-1),
    lambda: se.sweep(param_and_seed, [1], seed=2**53),
    lambda: se.sweep(param_and_seed, [1], workers=-1),
    lambda: se.sweep(param_and_seed, [1], workers=1.5),
    lambda: se.sweep(param_and_seed, [1], chunk_size=0),
    lambda: se.sweep(param_and_seed, [1], on_error="skip"),
    lambda: se.sweep(param_and_seed, [1], workers=2, client=object()),
    lambda: se.sweep(param_and_seed, "abc"),
    lambda: se.sweep(param_and_seed, {"a": 1}),
    lambda: se.sweep(param_and_seed, 5),
    lambda: se.sweep("param_and_seed", [1]),
    lambda: se.sweep(lambda param, seed: param, [1, 2], workers=2),
    lambda: se.generator_run({"model": "spikesum", "frames": [], "frame_size": 10, "sample_rate": 1e5}, 1),
], ids=["seed 1.7", "seed True", "seed text", "seed float", "seed negative", "seed 2**53", "workers negative",
        "workers fraction", "chunk_size 0", "on_error unknown", "workers with a client", "params text",
        "params dict", "params number", "task text", "lambda on workers", "model without a seed"])
def test_wrong_arguments_are_refused_not_truncated(call):
    with pytest.raises(se.SpikingArgumentError) as raised:
        call()
    assert raised.value.identifier == "mdx:sweep:badArgument"


@pytest.mark.parametrize("base, k", [(1.7, 1), (True, 1), ("5", 1), (-1, 1), (2**53, 1), (1, 0), (1, 2**53), (1, 2.0)])
def test_sweep_seed_refuses_what_is_not_a_whole_number_in_range(base, k):
    with pytest.raises(se.SpikingArgumentError) as raised:
        se.sweep_seed(base, k)
    assert raised.value.identifier == "mdx:sweep_seed:badArgument"


@pytest.mark.parametrize("workers, chunk_size", [(1, 1), (2, 1), (3, 2), (4, 5)])
def test_workers_give_the_serial_bits(workers, chunk_size):
    params = [setting(model, fibres) for model in ("poissgen", "refgen") for fibres in (1, 3)] * 2
    serial = se.sweep(se.generator_run, params, seed=99)
    parallel = se.sweep(se.generator_run, params, seed=99, workers=workers, chunk_size=chunk_size)
    assert parallel.seeds == serial.seeds
    for run, expected in zip(parallel.results, serial.results):
        assert all(same_bits(frame, frame_expected) for frame, frame_expected in zip(run, expected))


@pytest.mark.parametrize("workers", [0, 2])
def test_collected_failures_name_index_identifier_and_message(workers):
    results, failures, _ = se.sweep(inverse, [1, 0, 4, 0], seed=1, workers=workers, on_error="collect")
    assert results == [1.0, None, 0.25, None]
    assert failures == [se.Failure(1, "", "ZeroDivisionError: division by zero"),
                        se.Failure(3, "", "ZeroDivisionError: division by zero")]
    _, failures, _ = se.sweep(refused_step, [10.0, float("nan")], seed=1, workers=workers, on_error="collect")
    assert [(failure.index, failure.identifier) for failure in failures] == [(1, "mdx:step:badArgument")]


@pytest.mark.parametrize("workers", [0, 2])
def test_a_stopped_sweep_raises_the_tasks_error_led_by_its_index(workers):
    with pytest.raises(se.SpikingArgumentError) as raised:
        se.sweep(refused_step, [10.0, float("nan"), 10.0], seed=1, workers=workers)
    assert raised.value.identifier == "mdx:step:badArgument"
    assert raised.value.message.startswith("task 2 of 3 failed: ")
    with pytest.raises(se.SpikingError) as raised:
        se.sweep(inverse, [1, 1, 0, 1], seed=1, workers=workers)
    assert raised.value.identifier == "mdx:sweep:taskFailed"
    assert raised.value.message == "task 3 of 4 failed: ZeroDivisionError: division by zero"
    assert isinstance(raised.value.__cause__, ZeroDivisionError)


def test_a_result_that_cannot_be_sent_back_is_that_tasks_failure():
    results, failures, _ = se.sweep(unsendable, [1, 2, 3], seed=1, workers=2, on_error="collect")
    assert results == [1, None, 3]
    assert [(failure.index, failure.identifier) for failure in failures] == [(1, "mdx:sweep:badResult")]
    assert failures[0].message.startswith("the result of task 2 could not be sent back")


@pytest.mark.parametrize("workers", [0, 2])
def test_an_interrupt_is_never_a_collected_failure(workers):
    with pytest.raises(KeyboardInterrupt):
        se.sweep(interrupted, [0, 1, 2], seed=1, workers=workers, on_error="collect")


def test_a_worker_that_dies_ends_the_sweep():
    with pytest.raises(se.SpikingStateError) as raised:
        se.sweep(exits, [0, 1, 2, 3], seed=1, workers=2, on_error="collect")
    assert raised.value.identifier == "mdx:sweep:workerDied"
    # The next sweep starts afresh.
    assert se.sweep(exits, [0, 2], seed=1, workers=2).results == [0, 2]


def test_a_sweep_without_a_seed_tells_the_seeds_it_gave():
    _, _, seeds = se.sweep(param_and_seed, [1, 2])
    base_free = se.sweep(param_and_seed, [1, 2])
    assert seeds != base_free.seeds
    assert all(0 <= seed < 2**53 for seed in seeds)


def test_errors_keep_their_message_over_pickling_round_trips():
    error = se.SpikingStateError("mdx:step:notStarted", "begin first")
    for _ in range(3):
        error = pickle.loads(pickle.dumps(error))
    assert (type(error), error.identifier, error.message) == (se.SpikingStateError, "mdx:step:notStarted",
                                                              "begin first")
    assert str(error) == "begin first [mdx:step:notStarted]"
