#!/usr/bin/env bash
# Checks that examples/tools/make_case.py, run on the shipped AFGL table,
# rewrites every example case's params.in and sounding.in byte for byte.
# The cases are regenerated into a scratch directory; the tree is not touched.
set -euo pipefail
examples="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if ! command -v python3 >/dev/null 2>&1; then
  echo "check_examples.sh: python3 is needed to regenerate the example inputs, and it is not installed" >&2
  exit 1
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
python3 "$examples/tools/make_case.py" --out "$scratch"

status=0
# Every file the script writes must equal the shipped one ...
while IFS= read -r -d '' made; do
  rel="${made#"$scratch"/}"
  if [[ ! -f "$examples/$rel" ]]; then
    echo "check_examples.sh: make_case.py writes examples/$rel, which is not shipped" >&2
    status=1
  elif ! cmp -s "$made" "$examples/$rel"; then
    echo "check_examples.sh: examples/$rel differs from what make_case.py writes:" >&2
    diff -u "$examples/$rel" "$made" | head -20 >&2 || true
    status=1
  fi
done < <(find "$scratch" -type f -print0 | sort -z)
# ... and every shipped case input must come from the script.
for shipped in "$examples"/*/params.in "$examples"/*/sounding.in; do
  rel="${shipped#"$examples"/}"
  if [[ ! -f "$scratch/$rel" ]]; then
    echo "check_examples.sh: examples/$rel is not written by make_case.py" >&2
    status=1
  fi
done

if ((status == 0)); then
  echo "check_examples.sh: make_case.py rewrites the example inputs byte for byte"
fi
exit "$status"
