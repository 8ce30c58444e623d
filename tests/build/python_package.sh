#!/usr/bin/env bash
# The Python package as an index takes it, from a read-only copy of the tree
# (made by another user when run as root, since root writes anywhere):
# the source archive (python -m build --sdist), a wheel built from it
# offline, the C library and C++ runtime its extension needs, and the Python
# tests on that wheel installed into a virtual environment; then a wheel
# built straight from the read-only tree, as pip builds a checkout.
#   tests/build/python_package.sh [folder, default build-python/package]
# leaves in the folder the source archive, the wheel and the virtual
# environment the tests ran in.
set -euo pipefail
repository=$(cd "$(dirname "$0")/../.." && pwd)
scratch=${1:-$repository/build-python/package}
python=/usr/bin/python3

rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
# The copy and what is built from it live under /tmp, which another user can
# reach whatever the modes of the repository's own folders.
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/tree" "$work/out"
(cd "$repository" && git ls-files -z -co --exclude-standard | tar --null --ignore-failed-read -T - -cf - 2>/dev/null) |
  tar -C "$work/tree" -xf -
chmod -R a-w "$work/tree"
chmod a+rwx "$work/out"
as_builder=()
if [ "$(id -u)" -eq 0 ]; then
  as_builder=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/out")
fi
offline=(--no-build-isolation --no-index --no-deps --no-cache-dir)

"${as_builder[@]}" "$python" -m build --sdist --no-isolation --outdir "$work/out/dist" "$work/tree" >"$scratch/sdist.log" ||
  { cat "$scratch/sdist.log"; exit 1; }
sdist=$(ls "$work"/out/dist/spiking_elements-*.tar.gz)
"${as_builder[@]}" "$python" -m pip wheel --quiet "${offline[@]}" -w "$work/out/from_sdist" "$sdist"
wheel=$(ls "$work"/out/from_sdist/spiking_elements-*.whl)
"$python" "$repository/tests/build/check_wheel.py" "$wheel"

"$python" -m venv --system-site-packages "$scratch/venv"
"$scratch/venv/bin/python" -m pip install --quiet --no-index --no-deps "$wheel"
octave=()
if [ -d "$repository/build/plugins" ] && command -v octave-cli >/dev/null; then
  octave=(MDX_OCTAVE_CLI="$(command -v octave-cli)" MDX_PLUGIN_DIR="$repository/build/plugins")
fi
(cd "$scratch" && env "${octave[@]}" PYTHONDONTWRITEBYTECODE=1 OMP_NUM_THREADS=1 \
   "$scratch/venv/bin/python" -m pytest -q -p no:cacheprovider "$repository/python/tests")

"${as_builder[@]}" "$python" -m pip wheel --quiet "${offline[@]}" -w "$work/out/from_tree" "$work/tree"
"$python" "$repository/tests/build/check_wheel.py" "$(ls "$work"/out/from_tree/spiking_elements-*.whl)"
cp "$sdist" "$wheel" "$scratch/"
ls "$scratch"/spiking_elements-*
