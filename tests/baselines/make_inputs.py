#!/usr/bin/env python3
"""Writes the inputs of the baseline cases from the example case.

Each case directory cases/<name>/ receives a params.in (the example's with
some lines changed, its first line saying what the case covers) and a
sounding.in (the example sounding, cut to 46 levels, refined to 105, or with
a vertical velocity). A case that restarts from an earlier case's output/
names it in cases/<name>/restart-from.

The inputs are stored in the repository; run this only to change the set of
cases on purpose (and regenerate the expected results afterwards):

    tests/baselines/make_inputs.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(HERE, "..", "..", "examples", "tropical")
CASES = os.path.join(HERE, "cases")


def read_lines(name):
    with open(os.path.join(EXAMPLE, name)) as f:
        return f.read().splitlines()


BASE_PARAMS = read_lines("params.in")
BASE_SOUNDING = read_lines("sounding.in")
HEAD, ROWS = BASE_SOUNDING[:5], BASE_SOUNDING[5:]


def params(title, **lines):
    """The example's params.in with line L<n> set to a value: a one-letter
    string is a switch (column 37), an int goes to columns 32-37 and a float
    to columns 32-43 with four decimals."""
    out = list(BASE_PARAMS)
    out[0] = title
    for key, value in lines.items():
        n = int(key[1:])
        label = out[n - 1][:31].ljust(31)
        if isinstance(value, str):
            out[n - 1] = label + "     " + value
        elif isinstance(value, int):
            out[n - 1] = label + f"{value:6d}"
        else:
            out[n - 1] = label + f"{value:12.4f}"
    return "\n".join(out) + "\n"


def parse(row):
    return [float(row[3:9]), float(row[11:19]), float(row[24:34]), float(row[38:44]),
            float(row[46:52]), float(row[57:64])]


def row_text(p, t, q, o3, omega, cooling):
    return f"   {p:6.1f}  {t:8.3f}     {q:10.6f}    {o3:6.3f}  {omega:6.2f}     {cooling:7.3f}"


def sounding(rows):
    head = list(HEAD)
    head[0] = head[0][:14] + f"{len(rows):3d}" + head[0][17:]
    return "\n".join(head + rows) + "\n"


VALUES = [parse(r) for r in ROWS]

# 46 levels: the example's lowest 46 (level 46 at 45 mb).
SOUNDING_46 = sounding(ROWS[:46])

# 105 levels: the example's lowest 46 (level 46 at 45 mb, so that the
# radiation column still reaches the stratosphere), then 59 levels spaced
# geometrically from 45 mb up to the example's top at 9.6 mb, every value
# interpolated linearly in the logarithm of pressure between the example's
# levels.
def interpolated(p):
    upper = VALUES[45:]
    for below, above in zip(upper, upper[1:]):
        if above[0] <= p <= below[0]:
            w = (math.log(p) - math.log(below[0])) / (math.log(above[0]) - math.log(below[0]))
            return [p] + [a + w * (b - a) for a, b in zip(below[1:], above[1:])]
    raise ValueError(f"pressure {p} outside the example's upper levels")


TOP = VALUES[-1][0]
rows_105 = list(ROWS[:46])
for j in range(1, 60):
    rows_105.append(row_text(*interpolated(round(45.0 * (TOP / 45.0) ** (j / 59.0), 1))))
assert len(rows_105) == 105
SOUNDING_105 = sounding(rows_105)

# The example sounding with its own vertical velocity: sinking of up to
# 0.6 mb/h between the surface and 200 mb.
rows_omega = []
for v in VALUES:
    p = v[0]
    omega = 0.6 * math.sin(math.pi * (1010.0 - p) / 810.0) if p >= 200.0 else 0.0
    rows_omega.append(row_text(*v[:4], omega, v[5]))
SOUNDING_OMEGA = sounding(rows_omega)

SOUNDING_59 = sounding(ROWS)

# Short runs: a few simulated days, the last one averaged.
SHORT = dict(L28=3.0, L29=1.0, L31=6.0)

# name: (params.in, sounding.in, case whose output/ it restarts from)
CASES_INPUTS = {
    "prescribed-cooling": (
        params("Prescribed cooling and the sounding's vertical velocity, 59 levels",
               L4="n", L12="y", L15="n", L28=4.0, L29=1.0, L31=3.0),
        SOUNDING_OMEGA, None),
    "annual-mean": (
        params("Interactive radiation and clouds, annual-mean sun, 59 levels", **SHORT),
        SOUNDING_59, None),
    "diurnal-day-advancing": (
        params("Sun following the clock, day advancing past 365, step-top pressure 50 mb",
               L9=12, L10=30, L11=6.5, L12="y", L13="y", L15="n", L26=50.0, L30=1.0,
               L28=3.0, L29=1.0, L31=3.0),
        SOUNDING_59, None),
    "daily-mean-mixed-layer": (
        params("Daily-mean sun, mixed layer, computed albedo, 20 S",
               L6="y", L8=-20.0, L9=1, L10=3, L14="y", L15="n", L16="y", L19=10.0, **SHORT),
        SOUNDING_59, None),
    "fixed-hour-albedo": (
        params("Sun at a fixed hour, fixed albedo, CO2 800 ppmv, solar constant 1300",
               L7=1300.0, L11=14.0, L15="n", L16="n", L17=0.1, L18=800.0, L20=2.0, L30=2.0,
               **SHORT),
        SOUNDING_59, None),
    "no-radiation": (
        params("No radiative cooling, mixed layer, 20-minute step",
               L4="x", L6="y", L15="n", L27=20.0, L28=3.0, L29=1.0, L31=6.0),
        SOUNDING_59, None),
    "restart-prescribed-clouds": (
        params("Restart from annual-mean with its clouds prescribed",
               L3="y", L5="n", L28=2.0, L29=1.0, L31=6.0),
        SOUNDING_59, "annual-mean"),
    "restart-prescribed-cooling": (
        params("Restart from prescribed-cooling, upper-case switches",
               L3="Y", L4="N", L5="N", L12="y", L15="n", L28=2.0, L29=0.5, L31=6.0),
        SOUNDING_59, "prescribed-cooling"),
    "cubic-modulated": (
        params("Cubic vertical velocity modulated with a 1.5-day period, prescribed cooling",
               L4="n", L15="n", L21="y", L22=1.5, L23=2.0, L24=150.0, L25=450.0,
               L28=3.0, L31=3.0),
        SOUNDING_59, None),
    "levels-46": (
        params("46 levels, interactive radiation, sun following the clock",
               L12="y", L15="n", L28=2.0, L29=1.0, L31=4.0),
        SOUNDING_46, None),
    "levels-105": (
        params("105 levels, interactive radiation, annual-mean sun, mixed layer",
               L6="y", L28=2.0, L29=1.0, L31=4.0),
        SOUNDING_105, None),
}


def main():
    for name, (params_text, sounding_text, parent) in CASES_INPUTS.items():
        d = os.path.join(CASES, name)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, "params.in"), "w") as f:
            f.write(params_text)
        with open(os.path.join(d, "sounding.in"), "w") as f:
            f.write(sounding_text)
        chain = os.path.join(d, "restart-from")
        if parent:
            with open(chain, "w") as f:
                f.write(parent + "\n")
        elif os.path.exists(chain):
            os.remove(chain)
    print(" ".join(CASES_INPUTS))


if __name__ == "__main__":
    main()
