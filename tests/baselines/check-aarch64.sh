#!/usr/bin/env bash
# Cross-compiles ostrel and the baseline programs for AArch64 with Debian's
# aarch64-linux-gnu-g++, statically linked, in build-aarch64/, and runs them
# under qemu-aarch64: the floating-point set-up must take effect, and every
# baseline case must give the stored bytes and state checksum, as on x86-64.
# Needs the packages g++-aarch64-linux-gnu and qemu-user.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build-aarch64"
emulator="${OSTREL_AARCH64_EMULATOR:-qemu-aarch64}"

cmake -S "$root" -B "$build" -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 \
  -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++ -DCMAKE_EXE_LINKER_FLAGS=-static \
  -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF -DOSTREL_BASELINES=ON
cmake --build "$build" -j4 --target ostrel ostrel_state_hash ostrel_fp_env_check

$emulator "$build/tests/baselines/ostrel_fp_env_check"
python3 "$here/check.py" --emulator "$emulator" --ostrel "$build/driver/ostrel" \
  --state-hash "$build/tests/baselines/ostrel_state_hash"
echo "check-aarch64.sh: AArch64 results agree with the baselines"
