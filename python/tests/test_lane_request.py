"""MDX_LANES: a value that names no lane path the processor runs is passed over with a warning at the first population.

The path is chosen once, at the first population, so each request runs in a Python process of its own.
"""
import json
import os
import re
import subprocess
import sys

import pytest

CHILD = """
import json
import warnings

import spiking_elements as se

with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    se.PoissonGenerator(seed=1)
    se.ShotNoiseNeuron(neurons=3)
    without_lanes = len(caught)
    se.PoissonGenerator(fibres=4)
    se.RefractoryGenerator(fibres=4)
print(json.dumps({
    "without_lanes": without_lanes,
    "warnings": [[type(w.message).__name__, getattr(w.message, "identifier", None), str(w.message)] for w in caught],
}))
"""

NOT_HONOURED = re.compile(r"MDX_LANES is 'bogus', which names no lane path that runs here "
                          r"\((avx512|avx2|scalar)(, avx2|, scalar)*\): populations take (\w+)")


def warnings_with(monkeypatch, asked):
    monkeypatch.setenv("MDX_LANES", asked)
    child = subprocess.run([sys.executable, "-c", CHILD], env=os.environ, capture_output=True, text=True, check=True,
                           timeout=120)
    return json.loads(child.stdout)


def test_a_value_that_names_no_path_warns_once_at_the_first_population(monkeypatch):
    seen = warnings_with(monkeypatch, "bogus")
    assert seen["without_lanes"] == 0
    assert len(seen["warnings"]) == 1
    category, identifier, message = seen["warnings"][0]
    assert (category, identifier) == ("SpikingWarning", "mdx:lanes:notHonoured")
    paths = NOT_HONOURED.fullmatch(message)
    assert paths is not None, message
    assert paths.group(1) == paths.group(3), "the widest path that runs is taken"


@pytest.mark.parametrize("asked", ["", "scalar", "SCALAR"])
def test_no_request_or_a_path_that_runs_warns_of_nothing(monkeypatch, asked):
    assert warnings_with(monkeypatch, asked)["warnings"] == []
