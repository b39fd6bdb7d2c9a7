// The initial column: reading the sounding (sounding.in or a final sounding
// of an earlier run), half-level pressures, prescribed clouds from an earlier
// mean profile, the cubic vertical-velocity profile and the initial values
// of the run's clock, counters and accumulators.
#pragma once

#include <string>

#include "common/column.h"
#include "common/text.h"
#include "driver/state.h"

namespace ostrel::driver {

// Smallest and largest level count the column's storage and the physics
// work with.
inline constexpr int MIN_LEVELS = 46;
inline constexpr int MAX_LEVELS = 105;

// Which sounding is read: a hand-written initial sounding, or the final
// sounding of an earlier run read back to restart from it. The model writes
// every record of its final sounding whole (the head up to the sea-surface
// temperature, every row up to the cooling field), so there a record cut
// short is damage; by hand the trailing vertical velocity and cooling may
// be left out.
enum class SoundingFile { Initial, Restart };

// Reads the sounding from `file` into `s`: the head (level count N, cloud-
// base mass flux in g m-2 s-1, sea-surface temperature in degrees C; records
// 2-5 skipped), then N rows of pressure (mb), temperature (C), specific
// humidity (g/kg), ozone (1e-6), vertical velocity (mb/h) and radiative
// cooling (K/day). Sets N, NCONV, CBMF (kg m-2 s-1), TS1 = TS2 (K), P, T1 =
// T2 (K), R1 = R2 (kg/kg), O3, OMEGA (mb/s), RCOOL (K/s) and the half levels
// PH. Throws common::TextError naming the file on a missing record or a
// field that is not a number, and InputError naming the file, the line and
// the value for a sounding the column cannot be computed with: a level count
// outside MIN_LEVELS..MAX_LEVELS (before any row is read); a cloud-base mass
// flux that is not finite; a sea-surface temperature that is not finite or
// at or below absolute zero; a row without its pressure, temperature or
// humidity; a pressure that is not finite, not positive or not below the
// pressure of the level beneath; a temperature that is not finite or at or
// below absolute zero; a humidity or ozone that is not finite or negative;
// and, in a Restart sounding, a record that ends before its last field. The
// vertical velocity and the cooling are checked where the run uses them
// (check_sounding_forcing).
void read_sounding(common::InFile& file, State& s, SoundingFile kind);

// Refuses, naming the sounding file `path` and the line, a vertical
// velocity OMEGA that is not finite on a level whose velocity the advection
// uses (levels 2..N: the velocity of level 1 is never used; call this after
// the cubic profile has replaced the levels it replaces), and, with
// prescribed cooling (RADINT 'n'), a cooling RCOOL that is not finite on a
// level where it is applied.
void check_sounding_forcing(const std::string& path, const Params& prm, const State& s);

// Half-level pressures (mb) from the full levels P(1..N) (mb): PH(k) midway
// between P(k-1) and P(k) for k = 2..N, PH(1) as far below P(1) as PH(2) is
// above it, PH(N+1) continuing the spacing of the two half levels below it
// but never below 0.1 mb.
void half_levels(const int& N, const Column& P, HalfColumn& PH);

// Reads the prescribed cloud fraction CLDFB (1) and cloud water CLDQB
// (kg/kg) of levels 1..N from a mean profile written by an earlier run:
// columns 152-160 (fraction) and 162-171 (water, g/kg, exponent field) of
// its first N records. Throws common::TextError naming the file on too few
// records or a field that is not a number, and InputError naming the file
// and the line for a record that ends before the cloud water (the model
// writes whole records: the file is damaged), a fraction outside 0..1, or a
// cloud water that is negative or not finite.
void read_prescribed_clouds(common::InFile& file, const int& N, Column& CLDFB, Column& CLDQB);

// Replaces OMEGA (mb/s) on levels 1..NCONV by the cubic profile in the
// pressure distance from the lowest half level PH(1) (mb) that vanishes
// there and at OMEGA_TOP (mb), has its extremum OMEGA_PEAK (mb/s) at
// OMEGA_PEAK_P (mb), and is zero on the levels whose pressure P (mb) lies
// below OMEGA_TOP. Levels above NCONV keep their values.
void cubic_omega(const int& NCONV, const Column& P, const HalfColumn& PH, const float& OMEGA_PEAK,
                 const float& OMEGA_TOP, const float& OMEGA_PEAK_P, Column& OMEGA);

// Refuses, naming the lines of params.in that define it, a cubic profile
// that is not finite on a level whose velocity the advection uses (levels
// 2..NCONV): its extremum pressure equal to the pressure where it vanishes
// or to the lowest half level PH(1) divides by zero.
void check_cubic_omega(const Params& prm, const State& s);

// Initial values of the run, after the column has been set up: the clock at
// the start hour, the surface fluxes of the first convection call, the step
// counters and the driver's sums set to zero, the net tendencies, the
// convective condensate and the cloud fields cleared on levels 1..N.
void initialise_run(const Params& prm, State& s);

}  // namespace ostrel::driver
