"""Every class and function of the package has help with an example, and the compiled module's examples run."""
import doctest
import inspect

import spiking_elements
from spiking_elements import (_core, analyses, errors, models, sweep_outcomes, sweep_pool, sweep_seeds, sweep_tasks,
                              sweeps, trains)

MODULES = [spiking_elements, _core, analyses, errors, models, sweep_outcomes, sweep_pool, sweep_seeds, sweep_tasks,
           sweeps, trains]


def public_objects():
    for module in MODULES:
        yield module.__name__, module
        for name, value in vars(module).items():
            if name.startswith("_") or not (inspect.isclass(value) or callable(value)):
                continue
            if getattr(value, "__module__", None) != module.__name__:
                continue
            yield f"{module.__name__}.{name}", value
            if inspect.isclass(value):
                for member_name, member in vars(value).items():
                    if member_name.startswith("_") or not (callable(member) or isinstance(member, property)):
                        continue
                    yield f"{module.__name__}.{name}.{member_name}", member


def test_every_public_class_and_function_has_an_example():
    missing = [name for name, value in public_objects() if "Example" not in (inspect.getdoc(value) or "")]
    assert missing == []


def test_the_compiled_modules_examples_run():
    finder = doctest.DocTestFinder(exclude_empty=True)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    tests = finder.find(_core, "spiking_elements._core")
    for test in tests:
        runner.run(test)
    outcome = runner.summarize(verbose=False)
    assert outcome.attempted > 10
    assert outcome.failed == 0
