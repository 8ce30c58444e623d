"""Sweeps of independent runs, serial or on a dask.distributed cluster.

Models never travel between processes: each task opens its own, seeded from
the sweep's base seed and its index, and returns plain arrays, so a sweep
gives the same bits on one core, on a LocalCluster or on many machines.

Example:
    >>> from spiking_elements.sweep import sweep, generator_run
    >>> rate = [150.0] * 1000
    >>> settings = [{"frames": [rate], "frame_size": 1000, "sample_rate": 1e5}] * 3
    >>> runs = sweep(generator_run, settings, base_seed=10)
    >>> len(runs), runs[0][0][-1]
    (3, -1.0)

On a cluster, the same call with a client gives the same results:

    >>> from dask.distributed import Client, LocalCluster             # doctest: +SKIP
    >>> with LocalCluster(n_workers=2, processes=True) as cluster, Client(cluster) as client:  # doctest: +SKIP
    ...     on_cluster = sweep(generator_run, settings, base_seed=10, client=client)
"""
from .errors import SpikingArgumentError
from .models import INT64_MAX, INT64_MIN, PoissonGenerator, RefractoryGenerator

__all__ = ["seed_for", "sweep", "generator_run"]

_GENERATORS = {"poissgen": PoissonGenerator, "refgen": RefractoryGenerator}


def seed_for(base_seed, index):
    """The seed of task ``index`` of a sweep: base_seed + index, which must stay within 64 bits.

    Example:
        >>> from spiking_elements.sweep import seed_for
        >>> seed_for(100, 3)
        103
    """
    seed = int(base_seed) + int(index)
    if not INT64_MIN <= seed <= INT64_MAX:
        raise SpikingArgumentError("mdx:sweep:badSeed",
                                   f"bad argument 'base_seed' (seeds within 64 bits expected, task {index} gets {seed})")
    return seed


def sweep(task, settings, base_seed, client=None):
    """Runs ``task(seed, setting)`` for every setting, seed = seed_for(base_seed, index).

    Serial without ``client``; with a dask.distributed Client each task is
    submitted to the cluster. Results come back in the order of ``settings``.

    Example:
        >>> from spiking_elements.sweep import sweep
        >>> sweep(lambda seed, setting: seed * setting, [1, 2, 3], base_seed=5)
        [5, 12, 21]
    """
    settings = list(settings)
    seeds = [seed_for(base_seed, index) for index in range(len(settings))]
    if client is None:
        return [task(seed, setting) for seed, setting in zip(seeds, settings)]
    futures = client.map(task, seeds, settings, pure=False)
    return client.gather(futures)


def generator_run(seed, setting):
    """A sweep task: one seeded generator run over the frames of ``setting``.

    ``setting`` is a dict: "frames" (a list of rate frames), "frame_size",
    "sample_rate", and optional "model" ("refgen", the default, or
    "poissgen") and "properties" (a dict of the model's properties). Returns
    the list of each frame's spike-time list.

    Example:
        >>> from spiking_elements.sweep import generator_run
        >>> spikes = generator_run(1, {"frames": [[100.0] * 100], "frame_size": 100, "sample_rate": 1e5})
        >>> spikes[0][-1]
        -1.0
    """
    generator_class = _GENERATORS[setting.get("model", "refgen")]
    with generator_class(seed=seed, **setting.get("properties", {})) as generator:
        generator.begin(setting["frame_size"], setting["sample_rate"])
        return [generator.step(frame) for frame in setting["frames"]]
