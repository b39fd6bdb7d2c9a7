// Relaxation of stratospheric water vapour above the convection.
#pragma once

#include "driver/state.h"

namespace ostrel::driver {

// On steps with a cloud top, relaxes the humidity of the levels above the
// limit level K towards 1e-6 x P(k) / P(K) kg/kg at the rate 2e-6 per
// second, through FRNET (1/s) and the previous-level humidity R1. K is the
// highest of levels 1..NCONV whose pressure exceeds 248 mb (NCONV when
// none), raised to TOP_LEVEL, the convection's cloud top of the step (120
// when it found none, so that nothing is relaxed).
void stratospheric_relaxation(const int& TOP_LEVEL, State& s);

}  // namespace ostrel::driver
