#!/usr/bin/env bash
# The main job: installs what the machine lacks, builds the plug-ins into
# build/ and runs the demo headless; the demo prints its summary and where
# it wrote the figure. Arguments, both optional: the simulated duration in
# seconds (default 1) and the figure's path (default
# demo/output/spiking_demo.png in the repository).
set -euo pipefail
usage="usage: scripts/demo.sh [duration in seconds] [figure.png]"

duration=${1:-1}
figure=${2:-}
if ! [[ $duration =~ ^[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$ ]] || [[ $figure == *[\'\"]* ]]; then
  echo "$usage" >&2
  exit 2
fi
if [[ -n $figure && $figure != /* ]]; then
  figure=$PWD/$figure
fi

cd "$(dirname "$0")/.."
scripts/setup.sh
figure=${figure:-$PWD/demo/output/spiking_demo.png}

jobs=${JOBS:-2}
echo "building the plug-ins into build/ ..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" >/dev/null

octave-cli --norc --no-history --quiet --no-window-system \
  --eval "addpath('build/plugins'); addpath('demo'); spiking_demo(${duration}, '${figure}');"
