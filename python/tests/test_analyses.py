"""The analyses on the Octave suite's fixtures with known answers, their refusals, and the same bits as Octave."""
import math

import numpy as np
import pytest

import spiking_elements as se
from conftest import same_bits

# A spike-time list with empty trains, and its trains.
LIST = [0.001, 0.0042, 0.0061, -1, -1, 0.0025, -1, 0.0033, 0.0051, 0.0097, -1]
CELLS = [[0.001, 0.0042, 0.0061], [], [0.0025], [0.0033, 0.0051, 0.0097]]

KNOWN_CASES = [
    ("join_frames of lists and of a list of trains",
     lambda: se.join_frames([[0.001, -1, -1], [0.002, 0.004, -1, 0.003, -1], [[], [0]]], 0.01),
     [[0.001, 0.002 + 0.01, 0.004 + 0.01], [0.003 + 0.01, 0 + 0.02]]),
    ("join_frames of no frame", lambda: se.join_frames([], 0.01), []),
    ("join_frames of spikes in the last sample of their frames",
     lambda: se.join_frames([[0.01, -1], [[0.01]]], 0.01), [[0.01, 0.02]]),
    ("join_frames of times whose sum overflows", lambda: se.join_frames([[1e308, 1.5e308, -1]], 1.7e308),
     [[1e308, 1.5e308]]),
    ("train_rate per train", lambda: se.train_rate([[0.1, 0.2, 0.9], [], [1]], (0.1, 1)).per_train,
     [3 / 0.9, 0, 0]),
    ("train_rate of a list per train", lambda: se.train_rate(LIST, [0, 0.01]).per_train, [300, 0, 100, 300]),
    ("period_histogram counts", lambda: se.period_histogram([[0.001, 0.021], [0.031]], 50, 4).counts, [2, 0, 1, 0]),
    ("period_histogram centres", lambda: se.period_histogram([[0.001]], 50, 4).centres, [0.125, 0.375, 0.625, 0.875]),
    ("isi_histogram counts", lambda: se.isi_histogram([[0, 1, 3, 6], [10, 12]], 1, 4).counts, [0, 1, 2, 1]),
    ("isi_histogram centres", lambda: se.isi_histogram([[0, 1]], 1, 4).centres, [0.5, 1.5, 2.5, 3.5]),
    ("intervals, none across trains", lambda: se.isi_histogram([[0, 1, 3, 6], [10, 12]], 1, 4).intervals,
     [1, 2, 3, 2]),
    ("a 0.3 ms interval in 0.25 ms bins", lambda: se.isi_histogram([0.001, 0.0013, -1, 0.002, -1], 0.25e-3, 1e-3).counts,
     [0, 1, 0, 0]),
    ("isi_cv of a regular train", lambda: [se.isi_cv([np.arange(101) / 100]).cv], [0]),
    ("isi_cv of intervals 1, 2, 3", lambda: [se.isi_cv([[0, 1, 3, 6]]).cv], [0.5]),
    ("isi_cv of two trains pooled", lambda: [se.isi_cv([[0, 1, 3], [5, 8]]).cv], [0.5]),
    ("isi_cv of one interval", lambda: [se.isi_cv([[0, 1]]).cv], [math.nan]),
    ("fano_factor counts", lambda: se.fano_factor([[0.1, 0.2, 0.6], [0.7, 0.8]], 0.5, 1).counts, [[2, 0], [1, 2]]),
    ("fano_factor", lambda: [se.fano_factor([[0.1, 0.2, 0.6], [0.7, 0.8]], 0.5, 1).factor],
     [np.var([2, 1, 0, 2], ddof=1) / np.mean([2, 1, 0, 2])]),
    ("fano_factor counts of a list", lambda: se.fano_factor(LIST, 2e-3, 0.01).counts,
     [[1, 0, 0, 0], [0, 0, 1, 1], [1, 0, 0, 1], [1, 0, 0, 0], [0, 0, 0, 1]]),
    ("rate_level levels", lambda: se.rate_level([0, 10, 10, 0, 20], [5, 40, 44, 7, 80]).levels, [0, 10, 20]),
    ("rate_level means", lambda: se.rate_level([0, 10, 10, 0, 20], [5, 40, 44, 7, 80]).mean_rate, [6, 42, 80]),
    ("rate_level standard errors", lambda: se.rate_level([0, 10, 10, 0, 20], [5, 40, 44, 7, 80]).sem, [1, 2, 0]),
    ("rate_level counts", lambda: se.rate_level([0, 10, 10, 0, 20], [5, 40, 44, 7, 80]).count, [2, 2, 1]),
    ("train_psth: a spike at 0.3 s in bin 4 of 0.1 s", lambda: se.train_psth([[0.05, 0.3], [0.15]], 0.1, 0.4).counts,
     [1, 1, 0, 1]),
    ("train_psth: 0.3 s makes 3 bins of 0.1 s", lambda: se.train_psth([[0.1]], 0.1, 0.3).counts, [0, 1, 0]),
    ("split_trains", lambda: se.split_trains([1e-3, 5e-3, -1, -1, 3.5e-3, -1]), [[1e-3, 5e-3], [], [3.5e-3]]),
    ("trains in a numpy array of objects",
     lambda: se.train_rate(np.array([np.array([0.1, 0.2]), np.array([0.5])], dtype=object), (0, 1)).per_train, [2, 1]),
]


@pytest.mark.parametrize("label, call, expected", KNOWN_CASES, ids=[case[0] for case in KNOWN_CASES])
def test_known_answers(label, call, expected):
    result = call()
    if isinstance(result, list):
        assert len(result) == len(expected)
        for train, wanted in zip(result, expected):
            np.testing.assert_allclose(train, wanted, rtol=1e-12, atol=1e-12)
    else:
        np.testing.assert_allclose(result, expected, rtol=1e-12, atol=1e-12)


@pytest.mark.parametrize("label, trains, frequency, strength, phase", [
    ("locked at phase 0", [np.arange(1000) / 50], 50, 1, 0),
    ("locked at 0.3 of a cycle", [np.arange(1000) / 50 + 0.3 / 50], 50, 1, 0.3),
    ("locked, an hour in", [3600 + np.arange(1000) / 50 + 0.006], 50, 1, 0.3),
    ("locked across trains", [np.arange(500) / 50, np.arange(500, 1000) / 50], 50, 1, 0),
])
def test_vector_strength_of_locked_trains(label, trains, frequency, strength, phase):
    result = se.vector_strength(trains, frequency)
    assert result.strength == pytest.approx(strength, abs=1e-9)
    assert (result.phase - phase + 0.5) % 1 - 0.5 == pytest.approx(0, abs=1e-9)
    assert result.p_value < 1e-100


def test_vector_strength_of_half_locked_and_even_phases():
    # Ten spikes, five at phase 0 and five spread evenly: R = 5. Zar's
    # approximation gives 0.079; tables of the Rayleigh test give about 0.08.
    half = se.vector_strength([np.array([0, 0, 0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8]) / 50], 50)
    assert half.strength == pytest.approx(0.5, abs=1e-12)
    assert 0.075 < half.p_value < 0.085
    even = se.vector_strength([np.arange(400) / 200], 50)
    assert even.strength == pytest.approx(0, abs=1e-9) and even.p_value > 0.99
    none = se.vector_strength([[], []], 50)
    assert (none.strength, none.p_value, math.isnan(none.phase), none.spikes) == (0, 1, True, 0)


ANALYSES = [
    ("train_rate", lambda trains: se.train_rate(trains, [0, 0.01])),
    ("vector_strength", lambda trains: se.vector_strength(trains, 50)),
    ("period_histogram", lambda trains: se.period_histogram(trains, 50, 8)),
    ("isi_histogram", lambda trains: se.isi_histogram(trains, 1e-3, 0.01)),
    ("isi_cv", lambda trains: se.isi_cv(trains)),
    ("fano_factor", lambda trains: se.fano_factor(trains, 2e-3, 0.01)),
    ("train_psth", lambda trains: se.train_psth(trains, 1e-3, 0.01)),
    ("join_frames", lambda trains: se.join_frames([trains, trains], 0.01)),
]


@pytest.mark.parametrize("name, analysis", ANALYSES, ids=[case[0] for case in ANALYSES])
def test_a_list_and_its_trains_give_the_same_bits(name, analysis):
    for from_list, from_trains in zip(analysis(np.array(LIST)), analysis(CELLS)):
        assert same_bits(np.asarray(from_list), np.asarray(from_trains))


REFUSALS = [
    ("join_frames frames not a list", lambda: se.join_frames(np.array([0.1, -1]), 0.01), "mdx:join_frames:badArgument"),
    ("join_frames trains per frame", lambda: se.join_frames([[0.1, -1], [0.1, -1, -1]], 0.01),
     "mdx:join_frames:badArgument"),
    ("join_frames duration", lambda: se.join_frames([[0.1, -1]], 0), "mdx:join_frames:badArgument"),
    ("join_frames NaN", lambda: se.join_frames([[0.1, np.nan, -1]], 0.01), "mdx:join_frames:badArgument"),
    ("join_frames unended", lambda: se.join_frames([[0.1, -1], [0.2]], 0.01), "mdx:join_frames:badArgument"),
    ("join_frames time beyond the duration", lambda: se.join_frames([[0.5, -1], [0.001, -1]], 0.01),
     "mdx:join_frames:badArgument"),
    ("join_frames train time beyond the duration", lambda: se.join_frames([[0.001, -1, -1], [[0.002], [0.011]]], 0.01),
     "mdx:join_frames:badArgument"),
    ("join_frames negative train time", lambda: se.join_frames([[[-0.001]]], 0.01), "mdx:join_frames:badArgument"),
    ("train_rate window backwards", lambda: se.train_rate([[0.1]], [1, 0]), "mdx:train_rate:badArgument"),
    ("train_rate window infinite", lambda: se.train_rate([[0.1]], [0, np.inf]), "mdx:train_rate:badArgument"),
    ("train_rate no train", lambda: se.train_rate([], [0, 1]), "mdx:train_rate:badArgument"),
    ("train_rate text", lambda: se.train_rate("abc", [0, 1]), "mdx:train_rate:badArgument"),
    ("vector_strength frequency", lambda: se.vector_strength([[0.1]], 0), "mdx:vector_strength:badArgument"),
    ("vector_strength frequency beyond every double", lambda: se.vector_strength([[0.1]], 10**400),
     "mdx:vector_strength:badArgument"),
    ("train_psth duration beyond every double", lambda: se.train_psth([[0.1]], 1, 10**400),
     "mdx:train_psth:badArgument"),
    ("vector_strength complex", lambda: se.vector_strength([np.array([0.1j])], 50), "mdx:vector_strength:badArgument"),
    ("vector_strength unended", lambda: se.vector_strength([0.1, -1, 0.2], 50), "mdx:vector_strength:badArgument"),
    ("vector_strength infinite", lambda: se.vector_strength([[0.1], [0.2, np.inf]], 50),
     "mdx:vector_strength:badArgument"),
    ("vector_strength matrix train", lambda: se.vector_strength([[0.1], np.ones((2, 2))], 50),
     "mdx:vector_strength:badArgument"),
    ("period_histogram no bin", lambda: se.period_histogram([[0.1]], 50, 0), "mdx:period_histogram:badArgument"),
    ("period_histogram part bins", lambda: se.period_histogram([[0.1]], 50, 2.5), "mdx:period_histogram:badArgument"),
    ("isi_histogram backwards", lambda: se.isi_histogram([[0.2, 0.1]], 0.1, 1), "mdx:isi_histogram:badArgument"),
    ("isi_histogram too many bins", lambda: se.isi_histogram([[0, 1]], 1e-12, 1), "mdx:isi_histogram:tooManyBins"),
    ("isi_cv nested", lambda: se.isi_cv([[0, 1], [[2]]]), "mdx:isi_cv:badArgument"),
    ("fano_factor no whole window", lambda: se.fano_factor([[0.1]], 1, 0.5), "mdx:fano_factor:badArgument"),
    ("fano_factor too many windows", lambda: se.fano_factor([[0.1]], 1e-12, 1), "mdx:fano_factor:tooManyBins"),
    ("fano_factor no train", lambda: se.fano_factor([], 0.1, 1), "mdx:fano_factor:badArgument"),
    ("rate_level lengths", lambda: se.rate_level([0, 10], [1, 2, 3]), "mdx:rate_level:badArgument"),
    ("rate_level NaN", lambda: se.rate_level([0, np.nan], [1, 2]), "mdx:rate_level:badArgument"),
    ("rate_level text", lambda: se.rate_level("ab", [1, 2]), "mdx:rate_level:badArgument"),
    ("train_psth too many bins", lambda: se.train_psth([[0.1]], 1e-12, 1), "mdx:train_psth:tooManyBins"),
    ("split_trains NaN", lambda: se.split_trains([np.nan, -1]), "mdx:split_trains:badArgument"),
]


@pytest.mark.parametrize("label, call, identifier", REFUSALS, ids=[case[0] for case in REFUSALS])
def test_refusals(label, call, identifier):
    with pytest.raises(se.SpikingArgumentError) as raised:
        call()
    assert raised.value.identifier == identifier


@pytest.mark.parametrize("window, shown", [
    ([0.02, 0.02], "[0.02 0.02]"),
    ([1, 0], "[1 0]"),
    ([0, np.inf], "[0 inf]"),
])
def test_a_refused_window_is_shown_by_its_values(window, shown):
    with pytest.raises(se.SpikingArgumentError) as raised:
        se.train_rate([[0.1]], window)
    assert raised.value.message.endswith(f"start < stop, expected, got {shown})")


@pytest.mark.parametrize("window", [[1, 0], [0.02, 0.02], [0, np.nan], [np.inf, 1], [0, 1, 2], [0.5], 5, []],
                         ids=repr)
def test_a_window_of_bad_values_is_a_value_error_not_a_type_error(window):
    with pytest.raises(se.SpikingArgumentError) as raised:
        se.train_rate([[0.1]], window)
    assert not isinstance(raised.value, TypeError)
    assert raised.value.identifier == "mdx:train_rate:badArgument"


@pytest.mark.parametrize("window", [np.array([[0, 1]]), np.array([[0], [1]]), np.array([0, 1], dtype=np.int32)],
                         ids=["row", "column", "int32"])
def test_a_window_of_two_values_is_taken_in_any_shape_as_in_octave(window):
    taken, expected = se.train_rate([[0.1, 0.5, 2]], window), se.train_rate([[0.1, 0.5, 2]], (0.0, 1.0))
    assert taken.rate == expected.rate and taken.per_train.tolist() == expected.per_train.tolist()


@pytest.mark.parametrize("number", [np.array(50.0), np.array([50]), np.array([[50.0]], dtype=np.float32)],
                         ids=["0-d", "one int", "1x1 float32"])
def test_an_array_of_one_number_stands_for_it_as_a_1x1_does_in_octave(number):
    trains = [[0.001, 0.021], [0.031]]
    assert se.vector_strength(trains, number) == se.vector_strength(trains, 50)
    assert se.period_histogram(trains, number, np.array(4)).counts.tolist() == \
        se.period_histogram(trains, 50, 4).counts.tolist()
    assert se.train_psth(trains, np.array(0.01), np.array([0.04])).rate.tolist() == \
        se.train_psth(trains, 0.01, 0.04).rate.tolist()


@pytest.mark.parametrize("label, call", [
    ("a frequency of flags", lambda: se.vector_strength([[0.1]], np.array(True))),
    ("a window of flags", lambda: se.train_rate([[0.1]], [False, True])),
    ("a complex window", lambda: se.train_rate([[0.1]], [0, 1j])),
    ("a window of None", lambda: se.train_rate([[0.1]], None)),
    ("trains as text", lambda: se.isi_cv("abc")),
    ("a complex train", lambda: se.isi_cv([np.array([0.1j])])),
    ("a frequency as text", lambda: se.vector_strength([[0.1]], "50")),
    ("bins as text", lambda: se.period_histogram([[0.1]], 50, "8")),
    ("a window of text", lambda: se.train_rate([[0.1]], ["a", "b"])),
    ("frames not a list", lambda: se.join_frames(0.1, 0.01)),
])
def test_wrong_types_are_type_errors(label, call):
    with pytest.raises(TypeError):
        call()


def random_list(generator, trains, duration):
    """`trains` sorted trains of random lengths within `duration`, as a spike-time list."""
    pieces = [np.append(np.sort(generator.uniform(0, duration, generator.integers(0, 30))), -1.0)
              for _ in range(trains)]
    return np.concatenate(pieces)


OCTAVE_ANALYSES = """
list = take('list');
trains = split_trains(list);
[a, b] = train_rate(list, [0.001 0.009]); put('train_rate', [a, b]);
[a, b, c, d] = vector_strength(trains, 437); put('vector_strength', [a, b, c, d]);
[a, b] = period_histogram(list, 437, 16); put('period_histogram', [a; b]);
[a, b, c] = isi_histogram(trains, 0.3e-3, 0.007); put('isi_histogram', [a; b; c]);
[a, b, c] = isi_cv(list); put('isi_cv', [a; b; c]);
[a, b] = fano_factor(trains, 0.7e-3, 0.01); put('fano_factor', [a; b(:)]);
[a, b, c] = train_psth(list, 0.3e-3, 0.01); put('train_psth', [a; b; c]);
[a, b, c, d] = rate_level(take('level'), take('rate')); put('rate_level', [a; b; c; d]);
joined = join_frames({list, trains, take('other')}, 0.01);
put('join_frames', vertcat(joined{:}));
put('join_lengths', cellfun('numel', joined));
put('split_trains', vertcat(trains{:}));
"""


def test_python_and_octave_give_the_same_bits_on_random_trains(octave):
    generator = np.random.default_rng(23)
    spikes = random_list(generator, 40, 0.01)
    other = random_list(generator, 40, 0.01)
    level = generator.integers(0, 5, 60) * 10.0
    rate = generator.uniform(0, 300, 60)
    result = octave(OCTAVE_ANALYSES, list=spikes, other=other, level=level, rate=rate)
    trains = se.split_trains(spikes)
    joined = se.join_frames([spikes, trains, other], 0.01)
    fano = se.fano_factor(trains, 0.7e-3, 0.01)
    expected = {
        "train_rate": np.append(se.train_rate(spikes, [0.001, 0.009]).rate, se.train_rate(spikes, [0.001, 0.009]).per_train),
        "vector_strength": np.array(se.vector_strength(trains, 437), dtype=np.float64),
        "period_histogram": np.concatenate(se.period_histogram(spikes, 437, 16)),
        "isi_histogram": np.concatenate(se.isi_histogram(trains, 0.3e-3, 0.007)),
        "isi_cv": np.concatenate([[se.isi_cv(spikes).cv, se.isi_cv(spikes).mean_interval], se.isi_cv(spikes).intervals]),
        "fano_factor": np.concatenate([[fano.factor], fano.counts.ravel(order="F")]),
        "train_psth": np.concatenate(se.train_psth(spikes, 0.3e-3, 0.01)),
        "rate_level": np.concatenate(se.rate_level(level, rate)),
        "join_frames": np.concatenate(joined),
        "join_lengths": np.array([train.size for train in joined], dtype=np.float64),
        "split_trains": np.concatenate(trains),
    }
    assert spikes.size > 200
    for name, values in expected.items():
        assert same_bits(values, result[name]), name
