"""The same seeded input through the Python classes and through the Octave plug-ins gives the same bits."""
import numpy as np
import pytest

import spiking_elements as se
from conftest import same_bits

SAMPLE_RATE = 1e5
FRAME = 1000
FRAMES = 6


def rate_frames(generator, low, high):
    """Frames of rates: a sine, random values, a stretch of zeros and a burst, all as one array of FRAMES frames."""
    time = np.arange(FRAME * FRAMES) / SAMPLE_RATE
    rate = 200 + 150 * np.sin(2 * np.pi * 100 * time)
    rate[FRAME:2 * FRAME] = generator.uniform(low, high, FRAME)
    rate[2 * FRAME:3 * FRAME] = 0.0
    rate[3 * FRAME:3 * FRAME + 50] = 5e4
    return rate


def python_frames(model, rate):
    model.begin(FRAME, SAMPLE_RATE)
    return np.concatenate([model.step(rate[frame * FRAME:(frame + 1) * FRAME]) for frame in range(FRAMES)])


OCTAVE_FRAMES = f"""
mdx_begin(h, {FRAME}, {SAMPLE_RATE});
out = [];
for frame = 1:{FRAMES}
  out = [out; mdx_step(h, rate((frame - 1) * {FRAME} + 1:frame * {FRAME}))];
end
put('out', out);
mdx_release(h);
"""

GENERATOR_CASES = [
    ("refgen seed 7, 3 repetitions", lambda: se.RefractoryGenerator(seed=7, Repetition=3, spont=30),
     "h = open_refgen('seed=7'); mdx_config(h, 'Repetition', 3, 'spont', 30);"),
    ("refgen negative seed", lambda: se.RefractoryGenerator(seed=-9223372036854775808),
     "h = open_refgen('seed=-9223372036854775808');"),
    ("poissgen seed 11", lambda: se.PoissonGenerator(seed=11), "h = open_poissgen('seed=11');"),
    ("poissgen seed 0", lambda: se.PoissonGenerator(seed=0), "h = open_poissgen('seed=0');"),
]


@pytest.mark.parametrize("name, make, open_in_octave", GENERATOR_CASES, ids=[case[0] for case in GENERATOR_CASES])
def test_generators_give_the_plugins_bits(octave, name, make, open_in_octave):
    rate = rate_frames(np.random.default_rng(1), 0, 3000)
    with make() as model:
        expected = python_frames(model, rate)
    result = octave("rate = take('rate');\n" + open_in_octave + OCTAVE_FRAMES, rate=rate)
    assert expected.size > 2 * FRAMES
    assert same_bits(expected, result["out"])


def spike_trains(generator, channels, duration, count):
    """`channels` sorted trains of about `count` spikes within `duration`, each ended by -1."""
    trains = [np.sort(generator.uniform(0, duration, generator.integers(0, count))) for _ in range(channels)]
    return np.concatenate([np.append(train, -1.0) for train in trains])


def test_shot_noise_neuron_gives_the_plugins_bits(octave):
    generator = np.random.default_rng(2)
    channels = 3
    strength = np.array([0.4, 1e-3, 0.5, 2e-3, 0.3, 1e-3])
    frames = [spike_trains(generator, channels, FRAME / SAMPLE_RATE, 40) for _ in range(FRAMES)]
    with se.ShotNoiseNeuron(NumChannels=channels, SynapseStrength=strength, Threshold=1.0, dead_time=2e-4) as neuron:
        neuron.begin(FRAME, SAMPLE_RATE)
        expected = np.concatenate([neuron.step(frame) for frame in frames])
    inputs = {f"frame{index}": frame for index, frame in enumerate(frames)}
    script = (f"h = open_spikesum(); mdx_config(h, 'NumChannels', {channels}, 'SynapseStrength', take('strength'), "
              f"'Threshold', 1, 'dead_time', 2e-4);\nmdx_begin(h, {FRAME}, {SAMPLE_RATE});\nout = [];\n"
              f"for frame = 0:{FRAMES - 1}\n  out = [out; mdx_step(h, take(sprintf('frame%d', frame)))];\nend\n"
              "put('out', out);\nmdx_release(h);\n")
    result = octave(script, strength=strength, **inputs)
    assert expected.size > FRAMES
    assert same_bits(expected, result["out"])


def test_batch_command_gives_the_plugins_bits(octave):
    generator = np.random.default_rng(3)
    channels = 4
    para = np.vstack([generator.uniform(0.2, 0.5, channels), generator.uniform(5e-4, 3e-3, channels)])
    spikes = spike_trains(generator, channels, 0.5, 400)
    expected = se.spikesum_batch(spikes, channels, para, 1e-5, 0.5, 1e-4)
    result = octave(f"put('out', spikesum_batch(take('spikes'), {channels}, reshape(take('para'), 2, []), "
                    "1e-5, 0.5, 1e-4));", spikes=spikes, para=para)
    assert expected.size > 10
    assert same_bits(expected, result["out"])


def test_columns_of_a_step_are_laid_out_as_the_plugin_lays_them(octave):
    rate = np.full(FRAME, 900.0)
    with se.PoissonGenerator(seed=5) as model:
        model.begin(FRAME, SAMPLE_RATE)
        expected = model.step(rate, ncols=4)
    result = octave(f"h = open_poissgen('seed=5'); mdx_begin(h, {FRAME}, {SAMPLE_RATE}); "
                    "out = mdx_step(h, take('rate'), 4); put('out', out); put('shape', size(out)); mdx_release(h);",
                    rate=rate)
    assert tuple(result["shape"]) == expected.shape
    assert same_bits(expected.ravel(order="F"), result["out"])


def fibre_rates(generator, fibres):
    """One column of FRAMES frames of rates per fibre, each fibre's its own."""
    return np.column_stack([rate_frames(generator, 0, 3000) * (1 + 0.1 * fibre) for fibre in range(fibres)])


POPULATION_CASES = [
    ("refgen 5 fibres, rates and spont per fibre", 5,
     lambda: se.RefractoryGenerator(seed=7, fibres=5, threads=2, Repetition=2, spont=[0.5, 10, 60, 0, 30]),
     "h = open_refgen('seed=7 fibres=5 threads=2'); mdx_config(h, 'Repetition', 2, 'spont', [0.5 10 60 0 30]);"),
    ("poissgen 19 fibres, rates per fibre", 19, lambda: se.PoissonGenerator(seed=11, fibres=19),
     "h = open_poissgen('seed=11 fibres=19');"),
]


@pytest.mark.parametrize("name, fibres, make, open_in_octave", POPULATION_CASES,
                         ids=[case[0] for case in POPULATION_CASES])
def test_populations_give_the_plugins_bits(octave, name, fibres, make, open_in_octave):
    rate = fibre_rates(np.random.default_rng(4), fibres)
    with make() as model:
        expected = python_frames(model, rate)
    script = (f"rate = reshape(take('rate'), [], {fibres});\n" + open_in_octave
              + OCTAVE_FRAMES.replace("mdx_step(h, rate((frame - 1) * %d + 1:frame * %d))" % (FRAME, FRAME),
                                      "mdx_step(h, rate((frame - 1) * %d + 1:frame * %d, :))" % (FRAME, FRAME)))
    result = octave(script, rate=rate)
    assert np.count_nonzero(expected == -1) > fibres * FRAMES - 1
    assert same_bits(expected, result["out"])


def test_fibre_k_of_a_population_is_the_single_generator_of_seed_plus_k_minus_1():
    fibres = 6
    rate = fibre_rates(np.random.default_rng(5), fibres)
    with se.PoissonGenerator(seed=40, fibres=fibres) as population:
        together = python_frames(population, rate)
    singles = [se.PoissonGenerator(seed=40 + fibre) for fibre in range(fibres)]
    for single in singles:
        single.begin(FRAME, SAMPLE_RATE)
    alone = np.concatenate([single.step(rate[frame * FRAME:(frame + 1) * FRAME, fibre])
                            for frame in range(FRAMES) for fibre, single in enumerate(singles)])
    for single in singles:
        single.release()
    assert same_bits(alone, together)


def test_neuron_population_gives_the_plugins_bits(octave):
    generator = np.random.default_rng(4)
    cells, fibres = 7, 9
    counts = generator.integers(1, 5, cells)
    inputs = generator.integers(1, fibres + 1, counts.sum()).astype(float)
    strength = np.ravel(np.column_stack([generator.uniform(0.3, 0.6, counts.sum()),
                                         generator.uniform(1e-4, 1e-3, counts.sum())]))
    thresholds = generator.uniform(0.8, 1.2, cells)
    frames = [spike_trains(generator, fibres, FRAME / SAMPLE_RATE, 30) for _ in range(FRAMES)]
    expected = {}
    for threads in (1, 3):
        with se.ShotNoiseNeuron(neurons=cells, threads=threads, NumChannels=counts, SynapseStrength=strength,
                                Threshold=thresholds, dead_time=2e-4, inputs=inputs) as population:
            population.begin(FRAME, SAMPLE_RATE)
            expected[threads] = np.concatenate([population.step(frame) for frame in frames])
    inputs_by_name = {f"frame{index}": frame for index, frame in enumerate(frames)}
    script = (f"h = open_spikesum('neurons={cells}'); mdx_config(h, 'NumChannels', take('counts'), "
              "'SynapseStrength', take('strength'), 'Threshold', take('thresholds'), 'dead_time', 2e-4, "
              f"'Inputs', take('inputs'));\nmdx_begin(h, {FRAME}, {SAMPLE_RATE});\nout = [];\n"
              f"for frame = 0:{FRAMES - 1}\n  out = [out; mdx_step(h, take(sprintf('frame%d', frame)))];\nend\n"
              "put('out', out);\nmdx_release(h);\n")
    result = octave(script, counts=counts.astype(float), strength=strength, thresholds=thresholds, inputs=inputs,
                    **inputs_by_name)
    assert expected[1].size > cells * FRAMES
    assert same_bits(expected[1], result["out"])
    assert same_bits(expected[3], expected[1])
