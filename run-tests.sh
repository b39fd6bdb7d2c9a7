#!/usr/bin/env bash
# Builds ostrel and every test with warnings as errors and runs the test
# suite three times: optimised (build/), with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/), and optimised with Clang
# (build-clang/; skipped with a notice when clang++ is not installed).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs=8

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=ON -DOSTREL_BENCH=ON \
  -DOSTREL_SANITIZE=OFF -DOSTREL_WERROR=ON
cmake --build "$here/build" -j"$jobs"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs"

cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_TESTS=ON \
  -DOSTREL_BENCH=OFF -DOSTREL_SANITIZE=ON -DOSTREL_WERROR=ON
cmake --build "$here/build-sanitize" -j"$jobs"
ctest --test-dir "$here/build-sanitize" --output-on-failure -j"$jobs"

# Clang sees conversions and other faults that GCC does not.
if command -v clang++ >/dev/null; then
  cmake -S "$here" -B "$here/build-clang" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
    -DOSTREL_TESTS=ON -DOSTREL_BENCH=ON -DOSTREL_SANITIZE=OFF -DOSTREL_WERROR=ON
  cmake --build "$here/build-clang" -j"$jobs"
  ctest --test-dir "$here/build-clang" --output-on-failure -j"$jobs"
  builds="optimised, sanitized and Clang builds"
else
  echo "run-tests.sh: clang++ not found, the Clang build is skipped" >&2
  builds="optimised and sanitized builds; no Clang build"
fi
echo "run-tests.sh: all tests passed ($builds)"
