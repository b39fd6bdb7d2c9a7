// The initial column: reading the sounding (sounding.in or a final sounding
// of an earlier run), half-level pressures, prescribed clouds from an earlier
// mean profile, the cubic vertical-velocity profile and the initial values
// of the run's clock, counters and accumulators.
#pragma once

#include "common/column.h"
#include "common/text.h"
#include "driver/state.h"

namespace ostrel::driver {

// Smallest and largest level count the column's storage and the physics
// work with.
inline constexpr int MIN_LEVELS = 46;
inline constexpr int MAX_LEVELS = 105;

// Reads the sounding from `file` into `s`: the head (level count N, cloud-
// base mass flux in g m-2 s-1, sea-surface temperature in degrees C; records
// 2-5 skipped), then N rows of pressure (mb), temperature (C), specific
// humidity (g/kg), ozone (1e-6), vertical velocity (mb/h) and radiative
// cooling (K/day). Sets N, NCONV, CBMF (kg m-2 s-1), TS1 = TS2 (K), P, T1 =
// T2 (K), R1 = R2 (kg/kg), O3, OMEGA (mb/s), RCOOL (K/s) and the half levels
// PH. Throws InputError, before any row is read, for a level count outside
// MIN_LEVELS..MAX_LEVELS, and common::TextError naming the file on a missing
// record or a field that is not a number.
void read_sounding(common::InFile& file, State& s);

// Half-level pressures (mb) from the full levels P(1..N) (mb): PH(k) midway
// between P(k-1) and P(k) for k = 2..N, PH(1) as far below P(1) as PH(2) is
// above it, PH(N+1) continuing the spacing of the two half levels below it
// but never below 0.1 mb.
void half_levels(const int& N, const Column& P, HalfColumn& PH);

// Reads the prescribed cloud fraction CLDFB (1) and cloud water CLDQB
// (kg/kg) of levels 1..N from a mean profile written by an earlier run:
// columns 152-160 (fraction) and 162-171 (water, g/kg, exponent field) of
// its first N records. Throws common::TextError naming the file on too few
// records or a field that is not a number.
void read_prescribed_clouds(common::InFile& file, const int& N, Column& CLDFB, Column& CLDQB);

// Replaces OMEGA (mb/s) on levels 1..NCONV by the cubic profile in the
// pressure distance from the lowest half level PH(1) (mb) that vanishes
// there and at OMEGA_TOP (mb), has its extremum OMEGA_PEAK (mb/s) at
// OMEGA_PEAK_P (mb), and is zero on the levels whose pressure P (mb) lies
// below OMEGA_TOP. Levels above NCONV keep their values.
void cubic_omega(const int& NCONV, const Column& P, const HalfColumn& PH, const float& OMEGA_PEAK,
                 const float& OMEGA_TOP, const float& OMEGA_PEAK_P, Column& OMEGA);

// Initial values of the run, after the column has been set up: the clock at
// the start hour, the surface fluxes of the first convection call, the step
// counters and the driver's sums set to zero, the net tendencies, the
// convective condensate and the cloud fields cleared on levels 1..N.
void initialise_run(const Params& prm, State& s);

}  // namespace ostrel::driver
