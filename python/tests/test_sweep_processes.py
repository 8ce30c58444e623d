"""A sweep in a child process: Ctrl-C or the caller's death ends its workers; the bar shows on a terminal only."""
import os
import pty
import signal
import subprocess
import sys
import time

import pytest

SCRIPT = """
import os, sys, time
import spiking_elements as se

def slow(param, seed):
    open(os.path.join(os.environ["SWEEP_FOLDER"], f"worker.{os.getpid()}"), "w").close()
    time.sleep(600)

def short(param, seed):
    time.sleep(0.6)
    return param

if __name__ == "__main__":
    if sys.argv[1] == "bar":
        se.sweep(short, range(4), seed=1, progress=False)
        print("MARK", file=sys.stderr, flush=True)
        se.sweep(short, range(4), seed=1)
        sys.exit(0)
    try:
        se.sweep(slow, [1, 2], seed=1, workers=2)
    except KeyboardInterrupt:
        print("interrupted", flush=True)
"""


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, ProcessLookupError):  # gone before the open, or before the read
        return False


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > end:
            return False
        time.sleep(0.05)
    return True


@pytest.fixture
def script(tmp_path):
    path = tmp_path / "sweep_script.py"
    path.write_text(SCRIPT)
    return path


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="reads /proc")
@pytest.mark.parametrize("sent, to_group", [(signal.SIGINT, False), (signal.SIGINT, True), (signal.SIGKILL, False)],
                         ids=["Ctrl-C to the caller", "Ctrl-C on a terminal", "caller killed"])
def test_the_workers_end_with_the_sweep(script, tmp_path, sent, to_group):
    child = subprocess.Popen([sys.executable, str(script), "workers"], stdout=subprocess.PIPE, text=True,
                             env=dict(os.environ, SWEEP_FOLDER=str(tmp_path)), start_new_session=True)
    workers = lambda: [int(path.suffix[1:]) for path in tmp_path.glob("worker.*")]
    try:
        assert wait_for(lambda: len(workers()) == 2, 60), "the workers did not start"
        if to_group:
            os.killpg(child.pid, sent)
        else:
            child.send_signal(sent)
        output, _ = child.communicate(timeout=20)
        assert wait_for(lambda: not any(alive(pid) for pid in workers()), 10)
    finally:
        child.kill()
        for pid in filter(alive, workers()):
            os.kill(pid, signal.SIGKILL)
    if sent == signal.SIGINT:
        assert output.strip() == "interrupted"


@pytest.mark.parametrize("script_text, said", [
    ("import spiking_elements as se\ndef task(param, seed):\n    return param\n"
     "se.sweep(task, [1, 2], workers=2)", "could not be loaded in a worker process"),
    ("import spiking_elements as se\ndef task(param, seed):\n    return param\n"
     "print(se.sweep(task, [1, 2], workers=2))", "__main__\":' ends its workers so) [mdx:sweep:workerDied]"),
], ids=["task of an interactive session", "script without a main guard"])
def test_a_task_workers_cannot_load_is_named(tmp_path, script_text, said):
    path = tmp_path / "unguarded.py"
    path.write_text(script_text)
    command = [sys.executable, "-c", script_text] if "load" in said else [sys.executable, str(path)]
    finished = subprocess.run(command, capture_output=True, text=True, timeout=120)
    assert finished.returncode != 0
    assert said in finished.stderr.splitlines()[-1]


def test_the_progress_bar_shows_on_a_terminal_unless_turned_off(script):
    ours, theirs = pty.openpty()
    child = subprocess.Popen([sys.executable, str(script), "bar"], stdout=subprocess.DEVNULL, stderr=theirs)
    os.close(theirs)
    shown = b""
    while True:
        try:
            read = os.read(ours, 4096)
        except OSError:  # the child closed the terminal
            break
        if not read:
            break
        shown += read
    os.close(ours)
    assert child.wait(timeout=60) == 0
    before, after = shown.decode(errors="replace").split("MARK")
    assert "task" not in before
    assert "4/4" in after
