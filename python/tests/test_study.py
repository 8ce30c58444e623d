"""The study's two halves, demo/study.m and demo/study.py, give the same numbers."""
import pathlib
import sys

import numpy as np

DEMO = pathlib.Path(__file__).resolve().parents[2] / "demo"
sys.path.insert(0, str(DEMO))
import study  # noqa: E402 (the demo folder is not a package)


def test_both_halves_give_the_same_table(octave):
    got = octave(f"addpath('{DEMO}'); put('table', study(0.2));")
    octave_table = got["table"].reshape(7, -1).T
    python_table = np.array(study.study(0.2, workers=2))
    assert octave_table.shape == (30, 7)
    assert np.array_equal(python_table[:, 0] + 1, octave_table[:, 0])  # classes counted from 0 and from 1
    assert np.array_equal(python_table[:, 1:], octave_table[:, 1:], equal_nan=True)
    # The levels reach the cells: some fire, so the cells' numbers are compared too.
    assert (octave_table[:, 5] > 0).any()
