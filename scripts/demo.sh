#!/usr/bin/env bash
# The main job: installs what the machine lacks, builds the plug-ins into
# build/ and runs a demo headless; the demo prints its summary and where
# it wrote the figure.
#   scripts/demo.sh [duration] [figure.png]
#       the toolkit end to end (demo/spiking_demo.m): duration in seconds
#       (default 1), figure by default demo/output/spiking_demo.png
#   scripts/demo.sh sweep [duration] [figure.png] [workers]
#       a sweep of fibres and levels on every core (demo/sweep_demo.m):
#       seconds per fibre (default 3), figure by default
#       demo/output/sweep_demo.png, worker processes (default: one per core)
#   scripts/demo.sh circuit [duration] [figure.png]
#       fibres of three spontaneous-rate classes converging on bushy-like
#       cells (demo/circuit_demo.m): seconds per level (default 0.5), figure
#       by default demo/output/circuit_demo.png
set -euo pipefail
usage="usage: scripts/demo.sh [sweep|circuit] [duration in seconds] [figure.png] [workers, for sweep]"

demo=spiking_demo
if [[ ${1:-} == sweep ]]; then
  demo=sweep_demo
  shift
elif [[ ${1:-} == circuit ]]; then
  demo=circuit_demo
  shift
fi
duration=${1:-[]}
figure=${2:-}
workers=${3:-[]}
number='^[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$'
if ! [[ $duration == "[]" || $duration =~ $number ]] || [[ $figure == *[\'\"]* ]] \
    || ! [[ $workers == "[]" || ( $demo == sweep_demo && $workers =~ ^[1-9][0-9]*$ ) ]]; then
  echo "$usage" >&2
  exit 2
fi
if [[ -n $figure && $figure != /* ]]; then
  figure=$PWD/$figure
fi

cd "$(dirname "$0")/.."
scripts/setup.sh
figure=${figure:-$PWD/demo/output/$demo.png}

jobs=${JOBS:-2}
echo "building the plug-ins into build/ ..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" >/dev/null

arguments="${duration}, '${figure}'"
if [[ $demo == sweep_demo ]]; then
  arguments+=", ${workers}"
fi
octave-cli --norc --no-history --quiet --no-window-system \
  --eval "addpath('build/plugins'); addpath('demo'); ${demo}(${arguments});"
