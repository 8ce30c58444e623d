"""1000 Poisson fibres from Python against the ways a user would do it instead.

The job: 1000 Poisson fibres driven by the shared rate 200 + 150 sin(2 pi 100 t)
spikes/s at 100 kHz, over frames of 1e4 samples, the state running on from
frame to frame. Each round times, one after the other:
  - the Python module, PoissonGenerator(fibres=1000), on every lane path this
    processor runs (a process per path, MDX_LANES naming it);
  - numpy, the cumulative sum of the rate against cumulative sums of
    exponential thresholds, spikes placed within their sample as the model
    places them;
  - numpy, a Bernoulli draw per fibre and sample (rate x dt);
  - Brian2's PoissonGroup with the numpy and with the cython code target,
    each checked to have run the target it names.
The numpy ways give all fibres' spike times in one array and a count per
fibre, as the module gives one list with a terminator per fibre. Prints ns per sample and fibre, the median of the rounds, and each peer's
time over the module's on each path, the median of the rounds' ratios.

Usage: PYTHONPATH=build/python_package python3 bench/python_peers.py [rounds]
(scripts/bench.sh runs it last).
"""
import os
import statistics
import subprocess
import sys
import time
import warnings

import numpy as np

warnings.filterwarnings("ignore")

SAMPLE_RATE = 1e5
DT = 1 / SAMPLE_RATE
FIBRES = 1000
FRAME = 10_000
RATE = 200 + 150 * np.sin(2 * np.pi * 100 * np.arange(FRAME) / SAMPLE_RATE)
PATHS = ("scalar", "avx2", "avx512")


def paths_here():
    """The lane paths this processor runs, from the flags the system reports."""
    try:
        with open("/proc/cpuinfo") as cpuinfo:
            flags = next((line.split(":", 1)[1].split() for line in cpuinfo if line.startswith("flags")), [])
    except OSError:
        flags = []
    return [path for path in PATHS if path == "scalar" or path.replace("avx512", "avx512f") in flags]


def module_frames(frames):
    """ns per sample and fibre of the module on the path MDX_LANES names."""
    import spiking_elements as se

    with se.PoissonGenerator(seed=1, fibres=FIBRES) as model:
        model.begin(FRAME, SAMPLE_RATE)
        model.step(RATE)
        started = time.perf_counter()
        for _ in range(frames):
            model.step(RATE)
        return 1e9 * (time.perf_counter() - started) / (frames * FRAME * FIBRES)


def module_on(path, frames):
    finished = subprocess.run([sys.executable, os.path.abspath(__file__), "--module", str(frames)],
                              env=dict(os.environ, MDX_LANES=path), capture_output=True, text=True, check=True)
    return float(finished.stdout.split()[-1])


class CumulativeSum:
    """The rate integrated once per frame (shared), each fibre's thresholds as cumulative
    sums of exponential draws, spikes where the integral crosses them, by linear
    interpolation within the sample; what is left of each fibre's threshold runs on."""

    def __init__(self, seed):
        self.random = np.random.default_rng(seed)
        self.left = self.random.exponential(size=FIBRES)

    def frame(self, rate):
        drive = rate * DT
        integral = np.cumsum(drive)
        total = integral[-1]
        draws = max(8, int(total + 6 * np.sqrt(total) + 8))
        crossings = np.cumsum(np.concatenate([self.left[:, None], self.random.exponential(size=(FIBRES, draws))],
                                             axis=1), axis=1)
        short = crossings[:, -1] < total
        while short.any():
            more = crossings[short, -1:] + np.cumsum(self.random.exponential(size=(int(short.sum()), draws)), axis=1)
            grown = np.empty((FIBRES, crossings.shape[1] + draws))
            grown[:, :crossings.shape[1]] = crossings
            grown[:, crossings.shape[1]:] = np.inf
            grown[short, crossings.shape[1]:] = more
            crossings = grown
            short = crossings[:, -1] < total
        inside = crossings < total
        sample = np.searchsorted(integral, crossings[inside], side="right")
        before = np.where(sample > 0, integral[sample - 1], 0.0)
        times = (sample + (crossings[inside] - before) / drive[sample]) * DT
        counts = inside.sum(axis=1)
        self.left = crossings[np.arange(FIBRES), counts] - total
        return times, counts


def cumulative_sum_frames(frames):
    way = CumulativeSum(1)
    way.frame(RATE)
    started = time.perf_counter()
    for _ in range(frames):
        way.frame(RATE)
    return 1e9 * (time.perf_counter() - started) / (frames * FRAME * FIBRES)


def bernoulli_frames(frames):
    random = np.random.default_rng(1)
    chance = RATE * DT
    started = time.perf_counter()
    for _ in range(frames):
        fibre, sample = np.nonzero(random.random((FIBRES, FRAME)) < chance)
        (sample * DT, np.bincount(fibre, minlength=FIBRES))
    return 1e9 * (time.perf_counter() - started) / (frames * FRAME * FIBRES)


def brian_frames(target, frames):
    """ns per neuron-step of a PoissonGroup of FIBRES neurons over frames of FRAME steps,
    on the code target named (brian_bench.py checks that it ran)."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import brian_bench

    return brian_bench.ns_per_neuron_step(brian_bench.poisson_group, FIBRES, frames * FRAME * DT, target)[0]


def brian_available():
    try:
        import brian2  # noqa: F401
    except ImportError:
        return False
    return True


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--module":
        print(module_frames(int(sys.argv[2])))
        return
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    paths = paths_here()
    peers = {"numpy, cumulative sum against exponential thresholds": lambda: cumulative_sum_frames(10),
             "numpy, Bernoulli per fibre and sample": lambda: bernoulli_frames(1)}
    if brian_available():
        peers["Brian2 PoissonGroup, numpy target"] = lambda: brian_frames("numpy", 1)
        peers["Brian2 PoissonGroup, cython target"] = lambda: brian_frames("cython", 1)
    rounds = []
    for _ in range(count):
        times = {f"spiking_elements, {path} lanes": module_on(path, 40) for path in paths}
        times.update({name: run() for name, run in peers.items()})
        rounds.append(times)
    names = list(rounds[0])
    print(f"{FIBRES} Poisson fibres, frames of {FRAME} samples of the shared rate at 100 kHz, {count} rounds")
    header = "".join(f"  / {path:>6}" for path in paths)
    print(f"{'':58s}{'ns/sample/fibre':>16s}{header}")
    for name in names:
        ratios = "".join(f"  {statistics.median(r[name] / r[f'spiking_elements, {path} lanes'] for r in rounds):8.2f}"
                         for path in paths)
        print(f"  {name:56s}{statistics.median(r[name] for r in rounds):16.3f}{ratios}")
    print("Times are medians of the rounds; each ratio, a time over the module's on that path, is the\n"
          "median of the rounds' ratios. The module runs each path in a process of its own (MDX_LANES).")


if __name__ == "__main__":
    main()
