// Radiation in the time step: when a radiation call is due, the radiation
// step itself, the conversion of its heating and cooling rates into a net
// cooling per second, and the three radiation modes that apply a cooling
// to the net temperature tendency on every step.
#pragma once

#include "common/column.h"
#include "driver/state.h"

namespace ostrel::driver {

// True when radiation is interactive (RADINT 'y') and either 1.5 time steps
// exceed the clock or more than RAD_INTERVAL - 10 s has passed since the
// last call (SINCE_RAD, s).
bool radiation_due(const Params& prm, const State& s);

// One radiation step: resets SINCE_RAD and RLON, sets the solar geometry
// and the surface albedo ALBSOL, the water vapour RV2 seen by
// the radiation (R2 less the grid-mean cloud water, within 0..R2), calls
// the radiation, counts the call, sums TOPLW and SOLSW + SOLLW, and
// converts the rates into RCOTN.
void radiation_step(const Params& prm, State& s);

// Net radiative cooling RCOTN (K/s, positive = cooling) of levels 1..N from
// the shortwave heating HEAT and longwave cooling COOL (K/day), rescaled
// from the radiation's dry heat capacity and gravity to the driver's moist
// heat capacity (humidity R2, kg/kg) and gravity.
void net_radiative_cooling(const int& N, const Column& R2, const Column& HEAT, const Column& COOL,
                           Column& RCOTN);

// Pressure (mb) at and above which the sounding's prescribed cooling is not
// applied.
inline constexpr float PRESCRIBED_COOLING_TOP = 95.0f;

// True on a level of pressure `P` (mb) where the prescribed cooling of the
// sounding is applied: above 95 mb.
inline bool prescribed_cooling_level(float P) { return P > PRESCRIBED_COOLING_TOP; }

// Applies the radiative cooling of the step to FTNET by the radiation mode:
// interactive (and any letter but 'n'): RCOOL = RCOTU = RCOTN, subtracted on
// every level; prescribed ('n'): the sounding's RCOOL subtracted where the
// pressure exceeds 95 mb and set to 0 for good elsewhere.
void apply_radiation_mode(const Params& prm, State& s);

}  // namespace ostrel::driver
