#!/usr/bin/env bash
# Builds ostrel and every test with warnings as errors and runs the test
# suite twice: optimised (build/), then with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs=8

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=ON -DOSTREL_BENCH=ON \
  -DOSTREL_SANITIZE=OFF
cmake --build "$here/build" -j"$jobs"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs"

cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_TESTS=ON \
  -DOSTREL_BENCH=OFF -DOSTREL_SANITIZE=ON
cmake --build "$here/build-sanitize" -j"$jobs"
ctest --test-dir "$here/build-sanitize" --output-on-failure -j"$jobs"
echo "run-tests.sh: all tests passed (optimised and sanitized builds)"
