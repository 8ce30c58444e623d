"""Brian2 on the nearest equivalent of the generators' job, for octave_bench.m.

Poisson: a PoissonGroup driven by the rate 200 + 150 sin(2 pi 100 t) spikes
per second. Refractory: a group that spikes with probability
rate (1 - fast - slow) dt per step, with a dead time of 0.75 ms and the two
recovery terms of the plug-in. Both at 100 kHz with their spikes recorded,
N neurons at once so that Brian2's own cost per step is shared out.

Prints one JSON object: ns per neuron-step for each job and group size, and
the kind of code Brian2 generated: the cython target, checked to have run
(Brian2 falls back to numpy when it cannot compile).
Usage: python3 brian_bench.py [neuron counts, e.g. 10,1000] [seconds]
"""
import json
import sys
import time
import warnings

warnings.filterwarnings("ignore")

import brian2 as b2  # noqa: E402

SAMPLE_PERIOD = 10e-6
# Given as an expression, which Brian2 runs faster than a TimedArray of the
# samples that the plug-ins get.
RATE = "(200 + 150 * sin(2 * pi * 100 * Hz * t)) * Hz"


def poisson_group(neurons):
    return b2.PoissonGroup(neurons, rates=RATE)


# Both recovery terms hold still during the dead time, as in the plug-in.
RECOVERY = """
dfast/dt = -fast / (1 * ms) : 1 (unless refractory)
dslow/dt = -slow / (12.5 * ms) : 1 (unless refractory)
"""


def refractory_group(neurons):
    return b2.NeuronGroup(neurons, RECOVERY, threshold="rand() < " + RATE + " * (1 - fast - slow) * dt",
                          reset="fast = 0.5\nslow = 0.5", refractory=0.75 * b2.ms, method="exact")


CODE_OBJECTS = {"numpy": "NumpyCodeObject", "cython": "CythonCodeObject"}


def ns_per_neuron_step(make_group, neurons, seconds, target="cython"):
    b2.prefs.codegen.target = target
    b2.start_scope()
    b2.defaultclock.dt = SAMPLE_PERIOD * b2.second
    group = make_group(neurons)
    monitor = b2.SpikeMonitor(group)
    network = b2.Network(group, monitor)
    network.run(1 * b2.ms)  # code generation and compilation, not timed
    if type(monitor.codeobj).__name__ != CODE_OBJECTS[target]:
        raise RuntimeError(f"Brian2 asked for the {target} target ran {type(monitor.codeobj).__name__}")
    started = time.perf_counter()
    network.run(seconds * b2.second)
    elapsed = time.perf_counter() - started
    steps = round(seconds / SAMPLE_PERIOD)
    return 1e9 * elapsed / (neurons * steps), int(monitor.num_spikes), type(monitor.codeobj).__name__


def main():
    counts = [int(n) for n in sys.argv[1].split(",")] if len(sys.argv) > 1 else [10, 1000]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 0.5
    runs = []
    for neurons in counts:
        poisson, poisson_spikes, code = ns_per_neuron_step(poisson_group, neurons, seconds)
        refractory, refractory_spikes, _ = ns_per_neuron_step(refractory_group, neurons, seconds)
        runs.append({
            "neurons": neurons,
            "poisson_ns_per_neuron_step": poisson,
            "refractory_ns_per_neuron_step": refractory,
            "poisson_spikes": poisson_spikes,
            "refractory_spikes": refractory_spikes,
        })
    print(json.dumps({"version": b2.__version__, "code": code, "seconds": seconds, "runs": runs}))


if __name__ == "__main__":
    main()
