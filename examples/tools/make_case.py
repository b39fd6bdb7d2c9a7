#!/usr/bin/env python3
"""Writes the params.in and sounding.in of the bundled example cases.

The sounding interpolates the AFGL tropical standard atmosphere (Anderson et
al. 1986, AFGL-TR-86-0110, table 1a) to the model's levels, linearly in the
logarithm of pressure. Usage:

    examples/tools/make_case.py [--data CSV] [--out DIR]

writes the params.in and sounding.in of every case of CASES
(examples/tropical and its variants) into DIR/<case>/. The table is
examples/data/afgl-tropical-1986.csv unless --data names another copy;
DIR is examples/ unless --out names another directory.
"""
import argparse
import csv
import math
import os

# Model levels (mb), bottom first: 25 mb steps from 1010 to 210 mb (level 21
# at 510 mb), then a geometric spacing that puts level 46 near 45 mb and the
# top level below 10 mb.
LOWER = [1010.0 - 25.0 * k for k in range(33)]
RATIO = (45.0 / 210.0) ** (1.0 / 13.0)
UPPER = [round(210.0 * RATIO ** m, 1) for m in range(1, 27)]
LEVELS = LOWER + UPPER

SST_C = 28.0
COOLING = 1.5          # K/day in the troposphere
COOLING_FULL = 200.0   # mb: full cooling below this pressure
COOLING_ZERO = 100.0   # mb: no cooling above this pressure (tropopause)

H2O_MASS = 0.622       # ratio of the molar masses of water and dry air
O3_MASS = 47.9982 / 28.9644


def read_table(path):
    rows = []
    with open(path, newline="") as f:
        for r in csv.DictReader(f):
            rows.append((float(r["p"]), float(r["t"]), float(r["H2O"]), float(r["O3"])))
    return rows  # pressure falls with the row


def interpolate(table, p):
    lnp = math.log(p)
    for (p0, *v0), (p1, *v1) in zip(table, table[1:]):
        if p1 <= p <= p0 or (p > p0 and (p0, *v0) == table[0]):
            w = (lnp - math.log(p0)) / (math.log(p1) - math.log(p0))
            return [a + w * (b - a) for a, b in zip(v0, v1)]
    raise ValueError(f"pressure {p} outside the table")


def cooling(p):
    if p >= COOLING_FULL:
        return COOLING
    if p <= COOLING_ZERO:
        return 0.0
    return COOLING * (p - COOLING_ZERO) / (COOLING_FULL - COOLING_ZERO)


def placed(items):
    """A line with each text starting at its 1-based column."""
    line = ""
    for col, text in items:
        line = line.ljust(col - 1) + text
    return line


def sounding_text(table):
    n = len(LEVELS)
    lines = [
        f"  N levels =  {n:3d}          CBMF=  {0.0:8.3f}     SST=   {SST_C:5.2f} C",
        "",
        placed([(3, "Pressure"), (14, "Temp."), (25, "Spec. humid."), (40, "O3 mr"),
                (48, "Omega"), (56, "Rad. cooling")]),
        placed([(5, "(mb)"), (15, "(C)"), (28, "(g/kg)"), (40, "10**-6"), (47, "(mb/hr)"),
                (57, "(deg/day)")]),
        placed([(3, "-" * 7), (14, "-" * 5), (25, "-" * 12), (40, "-" * 5), (48, "-" * 5),
                (56, "-" * 12)]),
    ]
    for p in LEVELS:
        t, h2o, o3 = interpolate(table, p)
        r = H2O_MASS * 1e-6 * h2o
        q = r / (1.0 + r)
        ozone = 1e-6 * o3 * O3_MASS
        lines.append(f"   {p:6.1f}  {t - 273.15:8.3f}     {1000.0 * q:10.6f}    "
                     f"{1e6 * ozone:6.3f}  {0.0:6.2f}     {cooling(p):7.3f}")
    return "\n".join(lines) + "\n"


def params_text(title, radint="n", tsint="n", sun_clock="y", annual="n", vcube="n", omega_peak=0.0,
                run_days=4.0, avg_days=1.0, sample_hours=3.0):
    def flag(label, c):
        return f"{label:<31}     {c}"

    def real(label, x):
        return f"{label:<31}{x:12.4f}"

    def integer(label, i):
        return f"{label:<31}{i:6d}"

    lines = [
        title,
        "Label                          Value",
        flag("Restart from sounding.out", "n"),
        flag("Radiation (y/n/other)", radint),
        flag("Interactive clouds", "y"),
        flag("Interactive SST", tsint),
        real("Solar constant (W/m2)", 1360.0),
        real("Latitude (deg)", 15.0),
        integer("Start month", 7),
        integer("Start day", 15),
        real("Start hour", 0.0),
        flag("Sun follows the clock", sun_clock),
        flag("Day advances with the clock", "n"),
        flag("Daily-mean insolation", "n"),
        flag("Annual-mean insolation", annual),
        flag("Computed albedo", "y"),
        real("Fixed albedo", 0.07),
        real("CO2 (ppmv)", 400.0),
        real("Mixed-layer depth (m)", 5.0),
        real("Surface wind (m/s)", 5.0),
        flag("Cubic omega profile", vcube),
        real("Omega period (days)", 2000.0),
        real("Omega peak (mb/h)", omega_peak),
        real("Omega top pressure (mb)", 100.0),
        real("Omega peak pressure (mb)", 500.0),
        real("Step-top pressure (mb)", 0.0),
        real("Time step (min)", 5.0),
        real("Run length (days)", run_days),
        real("Averaging period (days)", avg_days),
        real("Radiation interval (h)", 3.0),
        real("Sampling interval (h)", sample_hours),
    ]
    return "\n".join(lines) + "\n"


# The model's real use: interactive radiation and clouds under the annual-mean
# sun of 15 N, run into radiative-convective equilibrium (the lengths are
# explained in the cases' README files), sampled daily.
EQUILIBRIUM = dict(radint="y", sun_clock="n", annual="y", sample_hours=24.0)

CASES = {
    "tropical": dict(
        title="Tropical ocean column, interactive radiation, annual-mean sun at 15 N, fixed SST",
        run_days=250.0, avg_days=100.0, **EQUILIBRIUM),
    "tropical-mixed-layer": dict(
        title="Tropical ocean column, interactive radiation, annual-mean sun at 15 N, mixed-layer SST",
        tsint="y", run_days=400.0, avg_days=200.0, **EQUILIBRIUM),
    "tropical-prescribed-cooling": dict(
        title="Tropical ocean column, prescribed cooling, fixed SST"),
    "tropical-subsidence": dict(
        title="Tropical ocean column, prescribed cooling, cubic subsidence, fixed SST",
        vcube="y", omega_peak=1.25),
}


EXAMPLES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(EXAMPLES, "data", "afgl-tropical-1986.csv")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=TABLE, help="the AFGL tropical table (CSV)")
    parser.add_argument("--out", default=EXAMPLES, help="directory of the case directories")
    args = parser.parse_args()
    table = read_table(args.data)
    sounding = sounding_text(table)
    for name, opts in CASES.items():
        d = os.path.join(args.out, name)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, "params.in"), "w", newline="\n") as f:
            f.write(params_text(**opts))
        with open(os.path.join(d, "sounding.in"), "w", newline="\n") as f:
            f.write(sounding)


if __name__ == "__main__":
    main()
