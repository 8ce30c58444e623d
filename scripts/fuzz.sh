#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz and runs each of them through
# CTest for the given number of seconds (30 when none is given), then says
# how many inputs each one tried.
#   scripts/fuzz.sh          # as CI runs them
#   scripts/fuzz.sh 3600     # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=${JOBS:-2}
scripts/setup.sh

cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMDX_HOST=NONE -DMDX_FUZZ=ON -DMDX_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build-fuzz -j"$jobs" --target mdx_fuzz
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j"$jobs"
awk '/^[0-9]+\/[0-9]+ Testing: fuzz\./ { harness = $3 }
     /^stat::number_of_executed_units:/ { printf "%s: %s inputs\n", harness, $2 }' \
  build-fuzz/Testing/Temporary/LastTest.log
