#!/usr/bin/env bash
# Builds the plug-ins into build-bench/ and runs bench/sweep_bench.m: sweeps
# on CORES worker processes of this machine (default: every core) and, as
# root (or with sudo), on a cluster of two Octave servers on a private
# network (scripts/local_cluster.sh); then the analyses per call on a frame
# of a hundred trains.
#   scripts/sweep_bench.sh [CORES]
set -euo pipefail
cd "$(dirname "$0")/.."
cores=${1:-$(nproc)}
if ! [[ "$cores" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [CORES]  (CORES a whole number from 1, got '$cores')" >&2
  exit 2
fi
scripts/setup.sh
# Each worker on one core: idle BLAS threads would only add noise.
export OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMDX_HOST=OCTAVE -DMDX_BENCH=ON >/dev/null
cmake --build "$build" -j"${JOBS:-2}" --target mdx_plugins empty_mex >/dev/null
octave=$(command -v octave-cli)
# The empty plug-in, the floor of the analyses' timings, stays out of the plug-in folder.
call="addpath('$PWD/$build/bench_plugins'); pkg load parallel; sweep_bench(hosts, $cores)"
if [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; then
  scripts/local_cluster.sh "$octave" "$PWD/$build/plugins" "$PWD/bench" "$call"
else
  echo "not root: the cluster is left out"
  "$octave" --norc --no-history --quiet --no-window-system \
    --eval "addpath('$build/plugins'); addpath('bench'); hosts = {}; $call"
fi
