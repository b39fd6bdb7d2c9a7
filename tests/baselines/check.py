#!/usr/bin/env python3
"""Runs ostrel and ostrel_state_hash on every baseline case and compares the
results byte for byte with the stored ones.

Each case directory cases/<name>/ holds params.in and sounding.in, and
optionally restart-from (the case whose stored output/ the run starts from),
and the stored results in expected/: every file of output/ after the run,
stdout, stderr, status (the exit status) and state (the checksum that
ostrel_state_hash prints of the final prognostic state).

Every run is made in a fresh temporary directory. On a difference the case
is reported with the first differing file, line and column; a case whose
files all agree but whose checksum moved says so.

    check.py --ostrel BIN --state-hash BIN [--emulator CMD] [CASE ...]
    check.py --ostrel BIN --state-hash BIN --regenerate [CASE ...]

--emulator runs both programs through a command (e.g. "qemu-aarch64").
--regenerate rewrites expected/ from the runs instead of comparing; it is
for a deliberate change of results only (see the README).
Exit status: 0 when every case agrees, 1 when one differs, 2 on misuse.
"""
import argparse
import concurrent.futures
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CASES_DIR = os.path.join(HERE, "cases")
INPUTS = ("params.in", "sounding.in")
STATE_PREFIX = "state fnv1a64 "
TIMEOUT_S = 900  # per program run: a hang fails the case instead of the whole test
EXCERPT = 40     # characters shown on either side of a difference


def all_cases():
    return sorted(n for n in os.listdir(CASES_DIR)
                  if os.path.isfile(os.path.join(CASES_DIR, n, "params.in")))


def parent_of(name):
    path = os.path.join(CASES_DIR, name, "restart-from")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return f.read().strip()


def in_restart_order(names):
    """Cases ordered so that every case comes after the one it restarts from."""
    done, order = set(), []

    def visit(n, seen=()):
        if n in done:
            return
        if n in seen:
            raise SystemExit(f"check.py: restart chain loops at case {n}")
        p = parent_of(n)
        if p is not None:
            if not os.path.isdir(os.path.join(CASES_DIR, p)):
                raise SystemExit(f"check.py: case {n} restarts from unknown case {p}")
            if p in names:
                visit(p, seen + (n,))
        done.add(n)
        order.append(n)

    for n in names:
        visit(n)
    return order


def prepare(run_dir, name):
    """A run directory with the case's inputs and, for a restart, the stored
    output/ of the case it restarts from."""
    case = os.path.join(CASES_DIR, name)
    os.makedirs(run_dir)
    for f in INPUTS:
        shutil.copyfile(os.path.join(case, f), os.path.join(run_dir, f))
    out = os.path.join(run_dir, "output")
    parent = parent_of(name)
    if parent is None:
        os.mkdir(out)
    else:
        src = os.path.join(CASES_DIR, parent, "expected", "output")
        if not os.path.isdir(src):
            raise SystemExit(f"check.py: case {name} restarts from {parent}, "
                             f"which has no stored output/ (regenerate {parent} first)")
        shutil.copytree(src, out)


def run(cmd, cwd):
    try:
        p = subprocess.run(cmd, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=TIMEOUT_S)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired as e:
        return None, e.stdout or b"", e.stderr or b""


def read_tree(directory):
    files = {}
    for f in sorted(os.listdir(directory)):
        with open(os.path.join(directory, f), "rb") as fh:
            files[f] = fh.read()
    return files


def first_difference(expected, actual):
    """Line and column (1-based) of the first differing byte and the two lines."""
    i = 0
    n = min(len(expected), len(actual))
    while i < n and expected[i] == actual[i]:
        i += 1
    line = expected.count(b"\n", 0, i) + 1
    start = expected.rfind(b"\n", 0, i) + 1
    column = i - start + 1

    def line_at(data):
        if start >= len(data):
            return "(end of file)"
        end = data.find(b"\n", start)
        text = data[start:] if end < 0 else data[start:end]
        # A window of the line around the column, with its own offset.
        lo = max(0, column - 1 - EXCERPT)
        piece = text[lo:column - 1 + EXCERPT]
        shown = repr(piece.decode("utf-8", "backslashreplace"))
        return (f"(from column {lo + 1}) " if lo else "") + shown + (" ..." if len(text) > lo + len(piece) else "")

    def char_at(data):
        return "end of file" if i == len(data) else repr(chr(data[i]))

    where = f"line {line}, column {column} (expected {char_at(expected)}, got {char_at(actual)})"
    return f"{where}\n      expected {line_at(expected)}\n      got      {line_at(actual)}"


class Result:
    def __init__(self, name):
        self.name = name
        self.seconds = 0.0
        self.problems = []   # messages, the first difference first
        self.keep = None     # temporary directory kept for a failed case
        self.changed = False  # regenerate: stored results replaced by different ones


def produce(name, args, work):
    """Runs both programs on a case; returns (status, stdout, stderr, output
    files, state line or an error message, hash run description)."""
    run_dir = os.path.join(work, name, "ostrel")
    hash_dir = os.path.join(work, name, "state_hash")
    prepare(run_dir, name)
    prepare(hash_dir, name)
    status, out, err = run(args.emulator + [args.ostrel], run_dir)
    files = read_tree(os.path.join(run_dir, "output"))
    h_status, h_out, h_err = run(args.emulator + [args.state_hash], hash_dir)
    lines = h_out.decode("utf-8", "backslashreplace").splitlines()
    if h_status == 0 and lines and lines[-1].startswith(STATE_PREFIX):
        state = lines[-1] + "\n"
        state_error = None
    else:
        state = None
        state_error = (f"ostrel_state_hash failed (exit status {h_status}): "
                       + (h_err.decode("utf-8", "backslashreplace").strip() or "no checksum printed"))
    return status, out, err, files, state, state_error


def stored(name):
    exp = os.path.join(CASES_DIR, name, "expected")
    if not os.path.isdir(exp):
        return None
    with open(os.path.join(exp, "status")) as f:
        status = int(f.read())
    with open(os.path.join(exp, "stdout"), "rb") as f:
        out = f.read()
    with open(os.path.join(exp, "stderr"), "rb") as f:
        err = f.read()
    with open(os.path.join(exp, "state")) as f:
        state = f.read()
    return status, out, err, read_tree(os.path.join(exp, "output")), state


def compare(name, got, res):
    status, out, err, files, state, state_error = got
    exp = stored(name)
    if exp is None:
        res.problems.append("no stored results (expected/ is missing; regenerate the case)")
        return
    e_status, e_out, e_err, e_files, e_state = exp
    p = res.problems
    if status != e_status:
        p.append(f"exit status {'(timed out)' if status is None else status}, expected {e_status}"
                 + (f"; standard error: {err.decode('utf-8', 'backslashreplace').strip()}" if err else ""))
    for label, e, a in (("standard output", e_out, out), ("standard error", e_err, err)):
        if e != a:
            p.append(f"{label} differs at {first_difference(e, a)}")
    missing = sorted(set(e_files) - set(files))
    extra = sorted(set(files) - set(e_files))
    if missing:
        p.append("output/ lacks " + ", ".join(missing))
    if extra:
        p.append("output/ has files not in the baseline: " + ", ".join(extra))
    differing = [f for f in sorted(e_files) if f in files and files[f] != e_files[f]]
    if differing:
        p.append(f"output/{differing[0]} differs at {first_difference(e_files[differing[0]], files[differing[0]])}")
        if len(differing) > 1:
            p.append("also differ: " + ", ".join("output/" + f for f in differing[1:]))
    if state_error:
        p.append(state_error)
    elif state != e_state:
        moved = f"state checksum {state.strip()[len(STATE_PREFIX):]}, expected {e_state.strip()[len(STATE_PREFIX):]}"
        if not p:
            p.append("only the state checksum moved: the output files, standard output and error and "
                     "the exit status agree, but the bits of the final state differ")
        p.append(moved)


def store(name, got, res):
    status, out, err, files, state, state_error = got
    if status != 0 or err or state_error:
        res.problems.append("not stored: a baseline must be a valid run "
                            f"(exit status {status}, standard error {err!r}"
                            + (f"; {state_error}" if state_error else "") + ")")
        return
    old = stored(name)
    new = (status, out, err, files, state)
    res.changed = old != new
    exp = os.path.join(CASES_DIR, name, "expected")
    shutil.rmtree(exp, ignore_errors=True)
    os.makedirs(os.path.join(exp, "output"))
    for f, data in files.items():
        with open(os.path.join(exp, "output", f), "wb") as fh:
            fh.write(data)
    for f, data in (("stdout", out), ("stderr", err)):
        with open(os.path.join(exp, f), "wb") as fh:
            fh.write(data)
    with open(os.path.join(exp, "status"), "w") as fh:
        fh.write(f"{status}\n")
    with open(os.path.join(exp, "state"), "w") as fh:
        fh.write(state)


def one_case(name, args, work):
    res = Result(name)
    t0 = time.monotonic()
    got = produce(name, args, work)
    if args.regenerate:
        store(name, got, res)
    else:
        compare(name, got, res)
    res.seconds = time.monotonic() - t0
    if res.problems:
        res.keep = os.path.join(work, name)
    else:
        shutil.rmtree(os.path.join(work, name), ignore_errors=True)
    return res


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--ostrel", required=True, help="the ostrel binary")
    ap.add_argument("--state-hash", required=True, help="the ostrel_state_hash binary")
    ap.add_argument("--emulator", default="", help="command that runs the binaries (e.g. qemu-aarch64)")
    ap.add_argument("--regenerate", action="store_true", help="rewrite the stored results")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1), help="cases run at once")
    ap.add_argument("cases", nargs="*", help="cases to run (default: all)")
    args = ap.parse_args()
    args.ostrel = os.path.abspath(args.ostrel)
    args.state_hash = os.path.abspath(args.state_hash)
    args.emulator = shlex.split(args.emulator)
    for path in (args.ostrel, args.state_hash):
        if not os.access(path, os.X_OK):
            print(f"check.py: {path} is not an executable", file=sys.stderr)
            return 2
    known = all_cases()
    unknown = [c for c in args.cases if c not in known]
    if unknown:
        print(f"check.py: no case {', '.join(unknown)} (cases: {', '.join(known)})", file=sys.stderr)
        return 2
    names = in_restart_order(args.cases or known)

    work = tempfile.mkdtemp(prefix="ostrel-baselines-")
    t0 = time.monotonic()
    results = []
    if args.regenerate:
        # A restart case starts from its parent's newly stored output/.
        for n in names:
            results.append(one_case(n, args, work))
    else:
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            results = list(pool.map(lambda n: one_case(n, args, work), names))
    total = time.monotonic() - t0

    failed = [r for r in results if r.problems]
    for r in results:
        if r.problems:
            print(f"FAIL {r.name}: {r.problems[0]}")
            for m in r.problems[1:]:
                print(f"     {m}")
            print(f"     (runs kept in {r.keep})")
        elif args.regenerate:
            print(f"{'CHANGED' if r.changed else 'same'} {r.name} ({r.seconds:.2f} s)")
        else:
            print(f"ok   {r.name} ({r.seconds:.2f} s)")
    if not failed:
        shutil.rmtree(work, ignore_errors=True)
    what = "regenerated" if args.regenerate else "agree"
    if args.regenerate:
        changed = [r.name for r in results if r.changed]
        print(f"{len(results) - len(failed)} of {len(results)} cases {what} in {total:.1f} s; "
              f"changed: {', '.join(changed) if changed else 'none'}")
    else:
        print(f"{len(results) - len(failed)} of {len(results)} cases {what} byte for byte in {total:.1f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
