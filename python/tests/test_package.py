"""What the package says of itself: its version, its types, how a model shows, and, installed, its metadata."""
import ast
import importlib.metadata
import pathlib

import pytest

import spiking_elements as se
from spiking_elements import _core

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]
PACKAGE = pathlib.Path(_core.__file__).parent


def test_the_version_is_the_toolkits():
    assert se.__version__ == (REPOSITORY / "VERSION").read_text().strip()


# What every module has, which no stub names.
MODULE_ATTRIBUTES = {"__doc__", "__file__", "__loader__", "__name__", "__package__", "__spec__"}


def stub_names(body):
    """The functions, classes, properties and annotated names of a stub's body, but its own type aliases."""
    names = set()
    for node in body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
    return names


def test_the_stubs_give_every_name_of_the_compiled_module():
    assert (PACKAGE / "py.typed").is_file()
    stub = ast.parse((PACKAGE / "_core.pyi").read_text())
    assert stub_names(stub.body) == set(dir(_core)) - MODULE_ATTRIBUTES
    model = next(node for node in stub.body if isinstance(node, ast.ClassDef) and node.name == "Model")
    assert stub_names(model.body) - {"__init__"} == {name for name in dir(_core.Model) if not name.startswith("__")}


@pytest.mark.parametrize("make, shown", [
    (lambda: se.PoissonGenerator(seed=1, fibres=3), "<PoissonGenerator seed=1 fibres=3>"),
    (lambda: se.RefractoryGenerator(seed=-5, fibres=32, threads=2), "<RefractoryGenerator seed=-5 fibres=32 threads=2>"),
    (lambda: se.RefractoryGenerator(fibres=1, Repetition=3), "<RefractoryGenerator>"),
    (lambda: se.ShotNoiseNeuron(NumChannels=2), "<ShotNoiseNeuron>"),
    (lambda: se.ShotNoiseNeuron(neurons=32, threads=2), "<ShotNoiseNeuron neurons=32 threads=2>"),
    (lambda: se.ShotNoiseNeuron(neurons=4, threads=1), "<ShotNoiseNeuron neurons=4>"),
])
def test_a_model_shows_the_words_it_was_opened_with(make, shown):
    model = make()
    assert repr(model) == shown
    model.release()
    assert repr(model) == shown[:-1] + ", released>"


def test_the_installed_metadata_names_licence_readme_links_and_numpy():
    try:
        metadata = importlib.metadata.metadata("spiking_elements")
    except importlib.metadata.PackageNotFoundError:
        pytest.skip("spiking_elements is not installed: run from the build tree")
    assert metadata["Version"] == se.__version__
    assert "BSD" in metadata["License"]
    assert "License :: OSI Approved :: BSD License" in metadata.get_all("Classifier")
    assert any(url.startswith("Repository, https://") for url in metadata.get_all("Project-URL"))
    assert metadata["Description-Content-Type"] == "text/markdown"
    requirements = {"".join(c for c in text if c not in " ()") for text in metadata.get_all("Requires-Dist")}
    assert "numpy>=1.24" in requirements
