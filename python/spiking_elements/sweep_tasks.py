"""Ready tasks for sweeps: a seeded generator run over frames of rates.

Example:
    >>> from spiking_elements import generator_run, sweep
    >>> setting = {"frames": [[100.0] * 100], "frame_size": 100, "sample_rate": 1e5}
    >>> len(sweep(generator_run, [setting, setting], seed=1).results)
    2
"""
from .errors import SpikingArgumentError
from .models import generator_classes

__all__ = ["generator_run"]


def generator_run(setting, seed):
    """A sweep task: one generator, opened with ``seed``, run over the frames of ``setting``.

    ``setting`` is a dict: "frames" (a list of rate frames), "frame_size",
    "sample_rate", and optional "model" (the model's name: "refgen", the
    default, or another generator of the module, such as "poissgen") and
    "properties" (a dict of the generator's keyword arguments, "fibres"
    among them). Returns the list of each frame's spike-time list. With
    ``fibres=K`` the run draws the K streams ``seed`` to ``seed + K - 1``.

    Example:
        >>> from spiking_elements import generator_run
        >>> spikes = generator_run({"frames": [[100.0] * 100], "frame_size": 100, "sample_rate": 1e5}, 1)
        >>> spikes[0][-1]
        -1.0
    """
    classes = generator_classes()
    name = setting.get("model", "refgen")
    if name not in classes:
        raise SpikingArgumentError("mdx:sweep:badArgument",
                                   f"bad argument 'setting' (a model of {', '.join(sorted(classes))} expected "
                                   f"in \"model\", got {name!r})")
    with classes[name](seed=seed, **setting.get("properties", {})) as generator:
        generator.begin(setting["frame_size"], setting["sample_rate"])
        return [generator.step(frame) for frame in setting["frames"]]
