#!/usr/bin/env bash
# Every test: the unit suite and the Octave suite against the built plug-ins,
# against those that mdx_compile builds and against the installed Octave
# package, and the checks of the MATLAB build against a stand-in MATLAB; the
# unit suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
# the Octave suite on a build as strict as MATLAB may be; the unit suite
# under valgrind; the fuzz harnesses, 30 seconds each; the Python package
# installed offline into a virtual environment, as a user installs it, and
# its source archive and wheels as an index takes them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=${JOBS:-2}
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DMDX_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The Octave suite on plug-ins built against a host as strict as MATLAB
# may be: the interleaved complex API, null data for empty arrays and
# outputs checked against the count asked for, under UndefinedBehaviorSanitizer.
cmake -S . -B build-strict -DCMAKE_BUILD_TYPE=Debug -DMDX_STRICT_HOST=ON -DMDX_PYTHON=OFF >/dev/null
cmake --build build-strict -j"$jobs" --target mdx_plugins open_recorder
ctest --test-dir build-strict --output-on-failure -j"$jobs" -R '^octave[.]'

# The unit suite under valgrind: no memory error, no leak.
for suite in build/tests/unit/*/*_tests; do
  valgrind -q --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect "$suite" >/dev/null
done

scripts/fuzz.sh

# The Python package as scripts/python_install.sh installs it: it imports and
# shows its help outside the build tree.
scripts/python_install.sh build-python/venv >/dev/null
venv_python=$PWD/build-python/venv/bin/python
(cd /tmp && "$venv_python" -c "import spiking_elements, pydoc; assert 'Example' in pydoc.render_doc(spiking_elements)")

# The Python package as an index takes it: the source archive and wheels
# built offline from a read-only copy of the tree, what the extension needs
# of the system (GLIBC, GLIBCXX, libraries) against the wheel's tag, and the
# Python tests on the installed wheel.
JOBS=$jobs tests/build/python_package.sh build-python/package
