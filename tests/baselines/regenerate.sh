#!/usr/bin/env bash
# Rewrites the stored results of the baseline cases (all, or those named)
# from the current code: builds ostrel and ostrel_state_hash optimised in
# build/ and runs check.py --regenerate. Only for a deliberate change of
# results, stated in the commit message; see "Development" in the README.
#   tests/baselines/regenerate.sh                 every case
#   tests/baselines/regenerate.sh annual-mean     one case (and nothing else)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_BASELINES=ON >/dev/null
cmake --build "$build" -j4 --target ostrel ostrel_state_hash
python3 "$here/check.py" --regenerate --ostrel "$build/driver/ostrel" \
  --state-hash "$build/tests/baselines/ostrel_state_hash" "$@"
echo "regenerate.sh: review the changes with 'git diff --stat tests/baselines/cases' before committing"
