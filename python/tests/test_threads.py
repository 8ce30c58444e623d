"""Steps run with the GIL released: two threads on two models at once, same bits as one after the other."""
import threading
import time

import numpy as np

import spiking_elements as se
from conftest import same_bits

LONG_FRAME = 100_000
RATE = np.full(LONG_FRAME, 120.0)


def long_generator(seed):
    """A model whose one step takes a good fraction of a second: a thousand trains of a second each."""
    model = se.RefractoryGenerator(seed=seed, Repetition=1000)
    model.begin(LONG_FRAME, 1e5)
    return model


def test_other_python_threads_run_while_a_model_steps():
    model = long_generator(1)
    window = {}

    def step():
        window["start"] = time.perf_counter()
        model.step(RATE)
        window["end"] = time.perf_counter()

    worker = threading.Thread(target=step)
    ticks = []
    worker.start()
    while worker.is_alive():
        ticks.append(time.perf_counter())
    worker.join()
    start, end = window["start"], window["end"]
    middle = [tick for tick in ticks if start + (end - start) / 3 < tick < end - (end - start) / 3]
    assert end - start > 0.02
    assert len(middle) > 100


def test_two_threads_on_two_models_give_the_bits_of_serial_runs():
    serial = [long_generator(seed).step(RATE) for seed in (5, 6)]
    models = [long_generator(seed) for seed in (5, 6)]
    results = [None, None]

    def step(index):
        results[index] = models[index].step(RATE)

    threads = [threading.Thread(target=step, args=(index,)) for index in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert all(same_bits(result, expected) for result, expected in zip(results, serial))


def test_two_threads_on_one_model_take_turns():
    twin = long_generator(8)
    expected = [twin.step(RATE), twin.step(RATE)]
    model = long_generator(8)
    results = []

    def step():
        results.append(model.step(RATE))

    threads = [threading.Thread(target=step) for _ in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert len(results) == 2
    assert same_bits(results[0], expected[0]) and same_bits(results[1], expected[1])


def test_a_release_during_a_step_waits_for_the_step():
    twin = long_generator(11)
    expected = twin.step(RATE)
    model = long_generator(11)
    result = {}
    worker = threading.Thread(target=lambda: result.setdefault("spikes", model.step(RATE)))
    worker.start()
    time.sleep(0.01)
    model.release()
    worker.join()
    assert not model.alive
    assert same_bits(result["spikes"], expected)
