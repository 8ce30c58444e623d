"""Rate and phase locking against level: fibres of three classes and the cells they drive (the Python half).

60 refractory fibres, 20 of each spontaneous-rate class (low 0.5, medium 10
and high 60 spikes/s, thresholds 35, 20 and 5 dB), over ten levels of a
250 Hz tone, 0 to 90 dB, one sweep task per class and level; in each task 8
of the fibres converge on a shot-noise cell. Prints, for each class and
level, the fibres' mean rate and its standard error, the vector strength of
their spikes at the tone, and the cell's rate and vector strength: the same
numbers as the Octave half, demo/study.m, for the same seeds.

    python3 demo/study.py [duration in seconds, default 1] [workers, default 0]
"""
import math
import sys

import numpy as np

import spiking_elements as se

CLASSES = [("low", 0.5, 35.0), ("medium", 10.0, 20.0), ("high", 60.0, 5.0)]  # name, spont (spikes/s), threshold (dB)
LEVELS = range(0, 100, 10)  # dB
FIBRES = 20
CONVERGENCE = 8
SYNAPSE = [0.3, 1e-3]  # magnitude and time constant (s) of each channel


def study_drive(param, samples):
    """The rate that drives the fibres, with the bits of the Octave half's study_drive."""
    t = np.arange(samples) / param["sample_rate"]
    driven = param["driven"] / (1 + math.exp(-(param["level"] - param["threshold"] - 15) / 4))
    # The C library's sine, as Octave's, rather than numpy's own.
    sine = np.array([math.sin(angle) for angle in 2 * math.pi * param["tone"] * t])
    return param["spont"] + driven * math.pi * np.maximum(0, sine)


def study_task(param, seed):
    """One class of fibres at one level and the cell the first of them converge on."""
    frame_size = param["frame_size"]
    frame_duration = frame_size / param["sample_rate"]
    run_time = [0, param["frames"] * frame_duration]
    drive = study_drive(param, param["frames"] * frame_size)
    with se.RefractoryGenerator(seed=seed, fibres=param["fibres"], spont=param["spont"]) as fibres, \
            se.ShotNoiseNeuron(NumChannels=param["convergence"], SynapseStrength=SYNAPSE * param["convergence"],
                               Threshold=1) as cell:
        fibres.begin(frame_size, param["sample_rate"])
        cell.begin(frame_size, param["sample_rate"])
        fibre_frames, cell_frames = [], []
        for f in range(param["frames"]):
            fibre_frames.append(fibres.step(drive[f * frame_size:(f + 1) * frame_size]))
            # The first trains of the list, as they come: the cell's channels.
            ends = np.flatnonzero(fibre_frames[-1] < 0)
            cell_frames.append(cell.step(fibre_frames[-1][:ends[param["convergence"] - 1] + 1]))
    fibre_trains = se.join_frames(fibre_frames, frame_duration)
    cell_train = se.join_frames(cell_frames, frame_duration)
    return {"fibre_rates": se.train_rate(fibre_trains, run_time).per_train,
            "fibre_strength": se.vector_strength(fibre_trains, param["tone"]).strength,
            "cell_rate": se.train_rate(cell_train, run_time).rate,
            "cell_strength": se.vector_strength(cell_train, param["tone"]).strength}


def study(duration=1.0, workers=0):
    """The table of the study, one row per class and level, as the Octave half returns it."""
    params = [{"class": c, "level": level, "spont": spont, "threshold": threshold, "fibres": FIBRES,
               "convergence": CONVERGENCE, "sample_rate": 1e5, "frame_size": 1000,
               "frames": max(1, math.floor(duration * 100 + 0.5)), "tone": 250.0, "driven": 200.0}
              for level in LEVELS for c, (_, spont, threshold) in enumerate(CLASSES)]
    results = se.sweep(study_task, params, seed=1, workers=workers).results
    table = []
    for c in range(len(CLASSES)):
        tasks = [k for k, param in enumerate(params) if param["class"] == c]
        levels = np.repeat([params[k]["level"] for k in tasks], FIBRES).astype(float)
        rates = np.concatenate([results[k]["fibre_rates"] for k in tasks])
        task_levels, mean_rate, sem = se.rate_level(levels, rates)[:3]
        for row, k in enumerate(tasks):
            table.append([c, task_levels[row], mean_rate[row], sem[row], results[k]["fibre_strength"],
                          results[k]["cell_rate"], results[k]["cell_strength"]])
    return table


def main(arguments):
    duration = float(arguments[0]) if arguments else 1.0
    workers = int(arguments[1]) if len(arguments) > 1 else 0
    print("class   level  fibre rate (spikes/s)  fibre VS  cell rate  cell VS")
    for c, level, rate, sem, strength, cell_rate, cell_strength in study(duration, workers):
        print(f"{CLASSES[int(c)][0]:<6}  {int(level):3d} dB  {rate:8.3f} +- {sem:7.3f}  {strength:8.4f}  "
              f"{cell_rate:9.3f}  {cell_strength:7.4f}")


if __name__ == "__main__":
    main(sys.argv[1:])
