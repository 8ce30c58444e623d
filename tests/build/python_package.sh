#!/usr/bin/env bash
# The Python package as an index takes it, from a read-only copy of the tree
# (made by another user when run as root, since root writes anywhere):
# the source archive (python -m build --sdist), a wheel built from it
# offline, the C library and C++ runtime its extension needs, and the Python
# tests on that wheel installed into a virtual environment; then a wheel
# built straight from the read-only tree, as pip builds a checkout.
#   tests/build/python_package.sh [scratch folder, default build-python/package]
set -euo pipefail
repository=$(cd "$(dirname "$0")/../.." && pwd)
scratch=${1:-$repository/build-python/package}
python=/usr/bin/python3

if [ -d "$scratch" ]; then
  chmod -R u+w "$scratch"
  rm -rf "$scratch"
fi
mkdir -p "$scratch/tree" "$scratch/out"
(cd "$repository" && git ls-files -z -co --exclude-standard | tar --null --ignore-failed-read -T - -cf - 2>/dev/null) |
  tar -C "$scratch/tree" -xf -
chmod -R a-w "$scratch/tree"
chmod a+rwx "$scratch/out"
as_builder=()
if [ "$(id -u)" -eq 0 ]; then
  as_builder=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$scratch/out")
fi
offline=(--no-build-isolation --no-index --no-deps --no-cache-dir)

"${as_builder[@]}" "$python" -m build --sdist --no-isolation --outdir "$scratch/out/dist" "$scratch/tree"
sdist=$(ls "$scratch"/out/dist/spiking_elements-*.tar.gz)
"${as_builder[@]}" "$python" -m pip wheel --quiet "${offline[@]}" -w "$scratch/out/from_sdist" "$sdist"
wheel=$(ls "$scratch"/out/from_sdist/spiking_elements-*.whl)
"$python" "$repository/tests/build/check_wheel.py" "$wheel"

"$python" -m venv --system-site-packages "$scratch/venv"
"$scratch/venv/bin/python" -m pip install --quiet --no-index --no-deps "$wheel"
octave=()
if [ -d "$repository/build/plugins" ] && command -v octave-cli >/dev/null; then
  octave=(MDX_OCTAVE_CLI="$(command -v octave-cli)" MDX_PLUGIN_DIR="$repository/build/plugins")
fi
(cd "$scratch" && env "${octave[@]}" PYTHONDONTWRITEBYTECODE=1 OMP_NUM_THREADS=1 \
   "$scratch/venv/bin/python" -m pytest -q -p no:cacheprovider "$repository/python/tests")

"${as_builder[@]}" "$python" -m pip wheel --quiet "${offline[@]}" -w "$scratch/out/from_tree" "$scratch/tree"
"$python" "$repository/tests/build/check_wheel.py" "$(ls "$scratch"/out/from_tree/spiking_elements-*.whl)"
echo "$sdist"
echo "$wheel"
