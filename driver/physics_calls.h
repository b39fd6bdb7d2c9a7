// The driver's calls of the physics packages, each with its full argument
// list from the driver's state. Each is made at one place of the time step
// (or of start-up).
#pragma once

#include "driver/state.h"

namespace ostrel::driver {

// Moist convection: adjusts T2, R2, RS in place; returns FT, FR, PRECIP,
// the downdraught triple, QCONDT, CBMF, CONV_STATUS and the profiles of the
// shared convection block.
void call_convection(const Params& prm, State& s);

// Large-scale condensation and statistical clouds: CLDF, CLDQ, LSPREC,
// FTADJ, FRADJ.
void call_clouds(const Params& prm, State& s);

// Cloud optics: CLDEMI, CLDTAU; small fractions in CLDFRAD become 0.
void call_optics(const Params& prm, State& s);

// Annual means of the insolation and ocean albedo, once at start-up when
// annual-mean insolation is selected.
void call_annual_insolation(const Params& prm, State& s);

// Solar geometry and surface albedo of a radiation step: SUNDIST, RMU0,
// FRACT (and SUNLON) by the insolation mode, and ALBSOL (FIXED_ALBEDO when
// CALB is 'n', otherwise the ocean albedo of the mode).
void call_solar_geometry(const Params& prm, State& s);

// Longwave and shortwave radiation of the column: HEAT, COOL (K/day, levels
// 1..46), TOPSW, TOPLW, SOLSW, SOLLW (W/m2).
void call_radiation(const Params& prm, State& s);

}  // namespace ostrel::driver
