#!/usr/bin/env bash
# Builds ostrel (optimised) and runs it on a bundled example case in a run
# directory of its own: examples/<case>/run/, with its output/ directory.
#   ./run-example.sh                  the case examples/tropical
#   ./run-example.sh tropical-mixed-layer
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
case_name="${1:-tropical}"
case_dir="$here/examples/$case_name"
if [[ ! -f "$case_dir/params.in" || ! -f "$case_dir/sounding.in" ]]; then
  echo "run-example.sh: no example case '$case_name' (expected $case_dir/params.in and sounding.in)" >&2
  exit 1
fi

cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF
cmake --build "$here/build" -j8 --target ostrel

# A fresh run directory: the model reads params.in and sounding.in from its
# working directory and writes into output/, which must exist.
run_dir="$case_dir/run"
rm -rf "$run_dir"
mkdir -p "$run_dir/output"
cp "$case_dir/params.in" "$case_dir/sounding.in" "$run_dir/"
(cd "$run_dir" && "$here/build/driver/ostrel")
echo "ostrel finished; results in $run_dir/output/"
