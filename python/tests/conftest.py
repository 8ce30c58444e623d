"""Shared fixtures: the Octave plug-ins driven from a test, for comparisons bit for bit."""
import os
import subprocess

import numpy as np
import pytest


class OctaveRun:
    """Runs an Octave script against the built plug-ins, with arrays passed both ways as raw doubles.

    In the script, `take(name)` reads an input as a column and `put(name, value)`
    writes a result.
    """

    def __init__(self, octave_cli, plugin_dir, folder):
        self.octave_cli = octave_cli
        self.plugin_dir = plugin_dir
        self.folder = folder

    def __call__(self, script, **inputs):
        for name, value in inputs.items():
            np.asarray(value, dtype="<f8").ravel(order="F").tofile(self.folder / f"{name}.in")
        helpers = (
            "1;\n"
            "function value = take(name)\n"
            "  fid = fopen([name '.in'], 'r'); value = fread(fid, Inf, 'double', 0, 'ieee-le'); fclose(fid);\n"
            "end\n"
            "function put(name, value)\n"
            "  fid = fopen([name '.out'], 'w'); fwrite(fid, value(:), 'double', 0, 'ieee-le'); fclose(fid);\n"
            "end\n")
        (self.folder / "run_case.m").write_text(helpers + script)
        command = f"addpath('{self.plugin_dir}'); cd('{self.folder}'); run_case;"
        finished = subprocess.run([self.octave_cli, "--norc", "--no-history", "--quiet", "--no-window-system",
                                   "--eval", command], capture_output=True, text=True, timeout=600)
        assert finished.returncode == 0, finished.stderr
        return {path.stem: np.fromfile(path, dtype="<f8") for path in self.folder.glob("*.out")}


@pytest.fixture
def octave(tmp_path):
    """An OctaveRun in a fresh folder; the test is skipped where the plug-ins were not built."""
    octave_cli = os.environ.get("MDX_OCTAVE_CLI")
    plugin_dir = os.environ.get("MDX_PLUGIN_DIR")
    if not octave_cli or not plugin_dir:
        pytest.skip("needs the Octave plug-ins (MDX_OCTAVE_CLI and MDX_PLUGIN_DIR, set by CTest)")
    return OctaveRun(octave_cli, plugin_dir, tmp_path)


def same_bits(first, second):
    """True when both arrays hold the same doubles bit for bit, in the same order."""
    first = np.ascontiguousarray(first, dtype=np.float64)
    second = np.ascontiguousarray(second, dtype=np.float64)
    return first.shape == second.shape and np.array_equal(first.view(np.uint64), second.view(np.uint64))
