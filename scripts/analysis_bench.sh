#!/usr/bin/env bash
# Builds the plug-ins and the empty plug-in of the benchmarks into
# build-bench/ and runs bench/analysis_bench.m: each analysis per call on a
# frame of a hundred refractory trains, against an empty plug-in call.
#   scripts/analysis_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMDX_HOST=OCTAVE -DMDX_BENCH=ON >/dev/null
cmake --build "$build" -j"${JOBS:-2}" --target mdx_plugins empty_mex >/dev/null
octave-cli --norc --no-history --quiet --no-window-system \
  --eval "addpath('$build/plugins'); addpath('$build/bench_plugins'); addpath('bench'); analysis_bench"
