"""The Python module's cost per step against mdx_step from Octave and Brian2's PoissonGroup, on one job.

The job of octave_bench.m: the Poisson generator on 1e6 samples of the rate
200 + 150 sin(2 pi 100 t) spikes/s at 100 kHz. Each round times, one after
the other, the Python module (frames of one sample for the cost of a call,
frames of 1e4 samples for the cost of a sample), mdx_step from octave-cli on
the same frames, and Brian2's PoissonGroup of 1000 neurons when brian2
imports; every ratio printed is the median of the ratios of the rounds.

Usage: PYTHONPATH=build/python_package python3 bench/python_bench.py [plugin folder] [rounds]
(scripts/bench.sh gives the plug-ins' folder, build-bench/plugins).
"""
import os
import statistics
import subprocess
import sys
import time

import numpy as np

import spiking_elements as se

SAMPLE_RATE = 1e5
SAMPLES = 1_000_000
FRAME = 10_000
CALLS = 20_000
RATE = 200 + 150 * np.sin(2 * np.pi * 100 * np.arange(SAMPLES) / SAMPLE_RATE)

OCTAVE_ROUND = f"""
rate = 200 + 150 * sin(2 * pi * 100 * (0:{SAMPLES - 1})' / {SAMPLE_RATE});
h = open_poissgen('seed=1'); mdx_begin(h, 1, {SAMPLE_RATE}); one = rate(1);
tic; for k = 1:{CALLS}; mdx_step(h, one); end; call_us = 1e6 * toc / {CALLS};
mdx_release(h);
h = open_poissgen('seed=1'); mdx_begin(h, {FRAME}, {SAMPLE_RATE});
tic; for k = 0:{SAMPLES // FRAME - 1}; mdx_step(h, rate(k * {FRAME} + 1:(k + 1) * {FRAME})); end;
sample_ns = 1e9 * toc / {SAMPLES};
mdx_release(h);
printf('%.6f %.6f\\n', call_us, sample_ns);
"""


def python_round():
    """Microseconds per call (frames of one sample) and nanoseconds per sample (frames of FRAME)."""
    with se.PoissonGenerator(seed=1) as model:
        model.begin(1, SAMPLE_RATE)
        one = RATE[:1].copy()
        step = model.step
        started = time.perf_counter()
        for _ in range(CALLS):
            step(one)
        call_us = 1e6 * (time.perf_counter() - started) / CALLS
    frames = [RATE[start:start + FRAME] for start in range(0, SAMPLES, FRAME)]
    with se.PoissonGenerator(seed=1) as model:
        model.begin(FRAME, SAMPLE_RATE)
        step = model.step
        started = time.perf_counter()
        for frame in frames:
            step(frame)
        sample_ns = 1e9 * (time.perf_counter() - started) / SAMPLES
    return call_us, sample_ns


def octave_round(plugin_dir):
    finished = subprocess.run(["octave-cli", "--norc", "--no-history", "--quiet", "--no-window-system", "--eval",
                               f"addpath('{plugin_dir}');" + OCTAVE_ROUND],
                              capture_output=True, text=True, check=True)
    call_us, sample_ns = finished.stdout.split()[-2:]
    return float(call_us), float(sample_ns)


def brian_round():
    """Nanoseconds per neuron-step of a PoissonGroup of 1000 neurons, or None without brian2."""
    try:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import brian_bench
    except ImportError:
        return None
    ns, _, _ = brian_bench.ns_per_neuron_step(brian_bench.poisson_group, 1000, 0.2)
    return ns


def median_ratio(rounds, numerator, denominator):
    return statistics.median(round_[numerator] / round_[denominator] for round_ in rounds)


def main():
    plugin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/plugins"
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    rounds = []
    for _ in range(count):
        python_call, python_sample = python_round()
        octave_call, octave_sample = octave_round(plugin_dir)
        rounds.append({"python_call": python_call, "python_sample": python_sample, "octave_call": octave_call,
                       "octave_sample": octave_sample, "brian": brian_round()})
    median = {key: statistics.median(round_[key] for round_ in rounds)
              for key in rounds[0] if rounds[0][key] is not None}
    print(f"Python against Octave, Poisson generator, {count} rounds (medians; ratios are medians of the rounds' ratios):")
    print(f"  cost of one call, frames of one sample   Python {median['python_call']:7.2f} us   "
          f"Octave {median['octave_call']:7.2f} us   Python / Octave "
          f"{median_ratio(rounds, 'python_call', 'octave_call'):.2f}")
    print(f"  per sample, frames of {FRAME}           Python {median['python_sample']:7.2f} ns   "
          f"Octave {median['octave_sample']:7.2f} ns   Python / Octave "
          f"{median_ratio(rounds, 'python_sample', 'octave_sample'):.2f}")
    if "brian" in median:
        print(f"  Brian2 PoissonGroup, 1000 neurons       {median['brian']:7.2f} ns per neuron-step   "
              f"Brian2 / Python {median_ratio(rounds, 'brian', 'python_sample'):.2f}")


if __name__ == "__main__":
    main()
