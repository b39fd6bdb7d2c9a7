// Leapfrog time stepping with the Robert-Asselin filter.
#pragma once

#include "driver/state.h"

namespace ostrel::driver {

// Robert-Asselin filter coefficient of all three prognostic fields.
inline constexpr float ASSELIN = 0.3f;
// Floor of the new specific humidity, kg/kg.
inline constexpr float HUMIDITY_FLOOR = 3.0e-6f;

// Steps the sea-surface temperature TS1, TS2 (K) by SST_TENDENCY (K/s).
void leapfrog_sst(const Params& prm, State& s);

// Steps T1, T2 (K) by FTNET and R1, R2 (kg/kg) by FRNET on every level
// whose pressure is at least STEP_TOP_PRESSURE (mb); the new humidity is
// floored at HUMIDITY_FLOOR before the filter. Other levels are left as
// they are.
void leapfrog_column(const Params& prm, State& s);

}  // namespace ostrel::driver
