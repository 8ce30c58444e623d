#!/usr/bin/env bash
# Builds the benchmarks and runs them in one go: the models against their
# limit kernels (model_bench), then the plug-ins from Octave against plain
# Octave and, when python3-brian is installed, Brian2 (bench/octave_bench.m),
# a circuit of fibres and neurons against the per-handle way, the engine
# alone and Brian2 (bench/circuit_bench.m), the Python module against both
# (bench/python_bench.py), and 1000 fibres from Python on every lane path
# against numpy and Brian2's two code targets (bench/python_peers.py).
# Extra arguments go to model_bench, e.g. --rounds=9 or --benchmark_min_time=1.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if ! dpkg-query -W -f='${Status}' python3-brian 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq python3-brian >/dev/null \
      || echo "python3-brian could not be installed: Brian2 is left out"
  else
    echo "python3-brian is not installed (apt-get install python3-brian as root): Brian2 is left out"
  fi
fi

# Every contender on one core but the threaded populations, which start
# their own workers: idle BLAS threads spinning in Octave would only add
# noise.
export OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1

# The processor the figures belong to.
sed -n -e '/^model name/{p;q}' /proc/cpuinfo 2>/dev/null || true
sed -n -e '/^cpu family/{p;q}' /proc/cpuinfo 2>/dev/null || true

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMDX_HOST=OCTAVE -DMDX_BENCH=ON >/dev/null
cmake --build "$build" -j"${JOBS:-2}" --target model_bench empty_mex open_poissgen open_refgen open_spikesum mdx_begin mdx_step mdx_release mdx_config mdx_toolbox mdx_help mdx_plugins \
  spiking_elements_package
"$build"/bench/model_bench --medians_out="$build"/model_medians.json "$@"
octave-cli --norc --no-history --quiet --no-window-system --eval \
  "addpath('$build/plugins'); addpath('$build/bench_plugins'); addpath('bench'); octave_bench('$build/model_medians.json');"
octave-cli --norc --no-history --quiet --no-window-system --eval \
  "addpath('$build/plugins'); addpath('bench'); circuit_bench('$build/model_medians.json');"
PYTHONPATH="$build"/python_package /usr/bin/python3 bench/python_bench.py "$build"/plugins
PYTHONPATH="$build"/python_package /usr/bin/python3 bench/python_peers.py
