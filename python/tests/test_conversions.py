"""Frames of any real numeric dtype and layout are taken where every value converts to a double exactly."""
import numpy as np
import pytest

import spiking_elements as se
from conftest import same_bits

FRAME = 64
RATES = np.arange(FRAME, dtype=np.float64) * 37.0


def step_of(frame, seed=3):
    with se.PoissonGenerator(seed=seed) as model:
        model.begin(FRAME, 1e3)
        return model.step(frame)


EXACT = [
    ("float32", RATES.astype(np.float32)),
    ("float16", np.arange(FRAME, dtype=np.float16) * np.float16(37)),
    ("longdouble", RATES.astype(np.longdouble)),
    ("int8", (np.arange(FRAME) % 100).astype(np.int8)),
    ("uint8", (np.arange(FRAME) % 200).astype(np.uint8)),
    ("int16", RATES.astype(np.int16)),
    ("int32", RATES.astype(np.int32)),
    ("int64", RATES.astype(np.int64)),
    ("uint16", RATES.astype(np.uint16)),
    ("uint64", RATES.astype(np.uint64)),
    ("big-endian", RATES.astype(">f8")),
    ("reversed twice", RATES[::-1][::-1]),
    ("every other of twice as many", np.repeat(RATES, 2)[::2]),
    ("list", RATES.tolist()),
    ("tuple", tuple(RATES.tolist())),
    ("column", RATES.reshape(-1, 1)),
    ("row", RATES.reshape(1, -1)),
    ("column order matrix", RATES.reshape(8, 8, order="F")),
    ("row order copy of a column order matrix", np.ascontiguousarray(RATES.reshape(8, 8, order="F"))),
    ("three dimensions, the last of size 1", RATES.reshape(8, 8, 1, order="F")),
]


@pytest.mark.parametrize("name, frame", EXACT, ids=[case[0] for case in EXACT])
def test_exact_conversions_give_the_bits_of_doubles(name, frame):
    as_doubles = np.asarray(frame).astype(np.float64).ravel(order="F")
    assert same_bits(step_of(frame), step_of(as_doubles))
    assert step_of(frame).size > 1


REFUSED = [
    ("bool", np.ones(FRAME, dtype=bool)),
    ("complex", RATES.astype(np.complex128)),
    ("complex with zero imaginary parts", RATES + 0j),
    ("text", np.array(["1"] * FRAME)),
    ("int64 beyond 2**53", np.full(FRAME, 2**53 + 1, dtype=np.int64)),
    ("uint64 beyond 2**53", np.full(FRAME, 2**64 - 1, dtype=np.uint64)),
    ("longdouble finer than a double", np.full(FRAME, 1, dtype=np.longdouble) + np.finfo(np.longdouble).eps),
    ("longdouble beyond doubles", np.full(FRAME, np.finfo(np.longdouble).max)),
    ("datetime", np.arange(FRAME).astype("datetime64[s]")),
    ("None", None),
]


@pytest.mark.parametrize("name, frame", REFUSED, ids=[case[0] for case in REFUSED])
def test_inexact_or_non_numeric_frames_are_refused(name, frame):
    if name.startswith("longdouble") and np.finfo(np.longdouble).nmant <= np.finfo(np.float64).nmant:
        pytest.skip("long double is a double here")
    with pytest.raises(se.SpikingArgumentError) as raised:
        step_of(frame)
    assert raised.value.identifier == "mdx:step:badArgument"


@pytest.mark.parametrize("make, shape", [
    (lambda: se.PoissonGenerator(fibres=4), (10, 2, 2)),
    (lambda: se.PoissonGenerator(fibres=4), (1, 1, FRAME)),
    (lambda: se.PoissonGenerator(fibres=4), (FRAME, 1, 4)),
    (lambda: se.RefractoryGenerator(), (4, 4, 4)),
    (lambda: se.ShotNoiseNeuron(), (1, 1, 2)),
])
def test_frames_of_more_than_two_dimensions_are_refused_as_the_plugins_refuse_them(make, shape):
    with make() as model:
        model.begin(FRAME, 1e5)
        with pytest.raises(se.SpikingArgumentError) as raised:
            model.step(np.full(shape, 100.0))
    assert raised.value.identifier == "mdx:step:badShape"


def test_a_column_order_matrix_is_read_down_its_columns_as_the_host_reads_it():
    matrix = RATES.reshape(8, 8, order="F")
    assert same_bits(step_of(matrix), step_of(matrix.ravel(order="F")))
    assert not same_bits(step_of(matrix), step_of(matrix.ravel(order="C")))


def test_the_callers_frame_is_left_as_it_was():
    frame = RATES.copy()
    step_of(frame)
    assert same_bits(frame, RATES)


def test_output_is_float64_owned_and_writable():
    spikes = step_of(RATES)
    assert spikes.dtype == np.float64 and spikes.flags.writeable and spikes.ndim == 1
    spikes[0] = 5.0


def test_ncols_gives_the_column_layout_with_a_partly_filled_last_row():
    spikes = step_of(RATES)
    with se.PoissonGenerator(seed=3) as model:
        model.begin(FRAME, 1e3)
        columns = model.step(RATES, ncols=3.4)
    rows = -(-spikes.size // 3)
    assert columns.shape == (rows, 3)
    flat = columns.ravel(order="F")
    assert same_bits(flat[:spikes.size], spikes)
    assert np.all(flat[spikes.size:] == -1)
