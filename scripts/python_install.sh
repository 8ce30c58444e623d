#!/usr/bin/env bash
# Sets up the Python package on a fresh Debian machine: the Debian packages
# (through scripts/setup.sh), then a virtual environment that sees Debian's
# numpy, neo and dask, with spiking_elements installed into it offline.
# Usage: scripts/python_install.sh [venv folder, default build-python/venv]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

venv=${1:-build-python/venv}
/usr/bin/python3 -m venv --system-site-packages "$venv"
"$venv"/bin/python -m pip install --quiet --no-build-isolation --no-index .
"$venv"/bin/python -c "import spiking_elements; print('spiking_elements', spiking_elements.__file__)"
echo "activate with: source $venv/bin/activate"
