"""Ctrl-C during a long step or batch run: SIGINT, sent to a child Python
from this test, stops the call soon with KeyboardInterrupt, the model then
needs begin before it steps again, and one SIGINT is one exception."""
import json
import os
import signal
import subprocess
import sys
import time

import pytest

SIGNAL_AFTER = 0.3  # seconds after the child says it is about to call
STOPPED_WITHIN = 5.0  # seconds after which the call must have returned

# Each call's work, uninterrupted, takes about half a minute here, so a
# call that ran to its end fails the bound above on any machine.
SETUP = {
    "population": """
model = PoissonGenerator(seed=1, fibres=200000, threads=2)
model.begin(2000000, 1e5)
call = lambda: model.step(np.ones(2000000))
short_frame = np.ones(10)
""",
    "generator": """
model = RefractoryGenerator(seed=1, Repetition=200000)
model.begin(100000, 1e5)
call = lambda: model.step(np.ones(100000))
short_frame = np.ones(10)
""",
    "neuron": """
channels, spikes_each = 4000, 1250
times = np.sort(np.random.default_rng(1).random((spikes_each, channels)), axis=0)
trains = np.vstack([times, -np.ones((1, channels))]).ravel(order="F")
para = np.vstack([np.full(channels, 0.001), np.full(channels, 0.01)]).ravel(order="F")
model = ShotNoiseNeuron(NumChannels=channels, SynapseStrength=para)
model.begin(100000, 1e5)
call = lambda: model.step(trains)
short_frame = -np.ones(channels)
""",
    "batch": """
channels, spikes_each = 4000, 1250
times = np.sort(np.random.default_rng(1).random((spikes_each, channels)), axis=0)
trains = np.vstack([times, -np.ones((1, channels))]).ravel(order="F")
para = np.vstack([np.full(channels, 0.001), np.full(channels, 0.01)]).ravel(order="F")
model = None
call = lambda: spikesum_batch(trains, channels, para, 1e-5, 1.0)
""",
}

CHILD = """
import json, sys, time
import numpy as np
from spiking_elements import PoissonGenerator, RefractoryGenerator, ShotNoiseNeuron, SpikingError, spikesum_batch
{setup}
report = {{}}
print("calling", flush=True)
started = time.monotonic()
try:
    call()
    report["outcome"] = "returned"
except KeyboardInterrupt:
    report["outcome"] = "KeyboardInterrupt"
report["taken"] = time.monotonic() - started
if model is not None:
    try:
        call()
        report["next"] = "returned"
    except SpikingError as failure:
        report["next"] = failure.identifier
    model.begin(10, 1e5)
    model.step(short_frame)
time.sleep({signal_after})
print(json.dumps(report), flush=True)
"""


def interrupted_child(script):
    """What a child Python running `script` prints as JSON, sent SIGINT SIGNAL_AFTER after it says "calling"."""
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True, env=os.environ)
    try:
        assert child.stdout.readline().strip() == "calling"
        time.sleep(SIGNAL_AFTER)
        child.send_signal(signal.SIGINT)
        output, _ = child.communicate(timeout=120)
    finally:
        child.kill()
    assert child.returncode == 0
    return json.loads(output)


@pytest.mark.parametrize("case", sorted(SETUP))
def test_sigint_stops_a_long_call(case):
    report = interrupted_child(CHILD.format(setup=SETUP[case], signal_after=SIGNAL_AFTER))
    assert report["outcome"] == "KeyboardInterrupt"
    assert report["taken"] < STOPPED_WITHIN
    if case != "batch":
        assert report["next"] == "mdx:step:notStarted"


def test_sigint_between_steps_leaves_nothing_behind():
    """Python's own KeyboardInterrupt, and the next step runs whole."""
    from spiking_elements import PoissonGenerator

    generator = PoissonGenerator(seed=1)
    generator.begin(100, 1e5)
    generator.step([100.0] * 100)
    with pytest.raises(KeyboardInterrupt):
        os.kill(os.getpid(), signal.SIGINT)
        time.sleep(5)
    assert generator.step([100.0] * 100)[-1] == -1


THREADS_CHILD = """
import json, threading
import numpy as np
from spiking_elements import RefractoryGenerator
models = [RefractoryGenerator(seed=k + 1, Repetition={repetitions}) for k in range({threads})]
for model in models:
    model.begin(100000, 1e5)
outcomes = [None] * len(models)
def run(k):
    try:
        outcomes[k] = int(np.count_nonzero(models[k].step(np.ones(100000)) == -1))
    except KeyboardInterrupt:
        outcomes[k] = "KeyboardInterrupt"
threads = [threading.Thread(target=run, args=(k,)) for k in range(len(models))]
for thread in threads:
    thread.start()
print("calling", flush=True)
for thread in threads:
    while thread.is_alive():
        try:
            thread.join()
        except KeyboardInterrupt:
            pass
for model in models:
    model.begin(10, 1e5)
outcomes.append(int(np.count_nonzero(models[0].step(np.ones(10)) == -1)))
print(json.dumps(outcomes), flush=True)
"""


def test_sigint_stops_every_step_running_in_threads():
    """Each thread's step ends as interrupted, none with part of its frame as if whole; nothing is left after."""
    threads, repetitions = 4, 20000
    outcomes = interrupted_child(THREADS_CHILD.format(threads=threads, repetitions=repetitions))
    assert outcomes[:threads] == ["KeyboardInterrupt"] * threads
    assert outcomes[threads] == repetitions
