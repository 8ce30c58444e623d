"""Brian2 on the circuit of circuit_bench.m, for comparison per simulated second.

1000 Poisson fibres (a PoissonGroup at 200 + 150 sin(2 pi 100 t) spikes per
second) feed 100 neurons through Synapses, each neuron from 20 distinct
fibres drawn at random: every input spike adds a step to the neuron's
conductance, which decays exponentially (one time constant per neuron, as
the toolkit's shared-time-constant cells); a NeuronGroup with a threshold,
a reset of the conductance and a refractory period in which inputs are held
off. 100 kHz, 1 s, spikes of the cells recorded, cython code.

Prints one JSON object: seconds per simulated second, the cells' spikes,
the kind of code Brian2 generated.
Usage: python3 brian_circuit.py [seconds]
"""
import json
import sys
import time
import warnings

warnings.filterwarnings("ignore")

import brian2 as b2  # noqa: E402
import numpy as np  # noqa: E402

FIBRES = 1000
CELLS = 100
CHANNELS = 20
RATE = "(200 + 150 * sin(2 * pi * 100 * Hz * t)) * Hz"
CELL = """
dg/dt = -g / (0.5 * ms) : siemens (unless refractory)
"""


def wiring():
    """Each cell's 20 distinct fibres, drawn at random."""
    generator = np.random.default_rng(7)
    sources = np.concatenate([generator.choice(FIBRES, CHANNELS, replace=False) for _ in range(CELLS)])
    targets = np.repeat(np.arange(CELLS), CHANNELS)
    return sources, targets


def seconds_per_second(seconds):
    b2.prefs.codegen.target = "cython"
    b2.start_scope()
    b2.defaultclock.dt = 10 * b2.us
    fibres = b2.PoissonGroup(FIBRES, rates=RATE)
    cells = b2.NeuronGroup(CELLS, CELL, threshold="g >= 30 * nS", reset="g = 0 * nS", refractory=0.7 * b2.ms,
                           method="exact")
    synapses = b2.Synapses(fibres, cells, on_pre="g_post += 10 * nS")
    sources, targets = wiring()
    synapses.connect(i=sources, j=targets)
    monitor = b2.SpikeMonitor(cells)
    network = b2.Network(fibres, cells, synapses, monitor)
    network.run(1 * b2.ms)  # code generation and compilation, not timed
    started = time.perf_counter()
    network.run(seconds * b2.second)
    elapsed = time.perf_counter() - started
    return elapsed / seconds, int(monitor.num_spikes), type(monitor.codeobj).__name__


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
    per_second, spikes, code = seconds_per_second(seconds)
    print(json.dumps({"version": b2.__version__, "code": code, "seconds": seconds,
                      "seconds_per_simulated_second": per_second, "cell_spikes": spikes}))


if __name__ == "__main__":
    main()
