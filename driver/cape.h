// Convective available potential energy of a parcel lifted through the
// model column: dry adiabatic up to its lifting condensation level, then
// conserving a reversible entropy with all its water kept as total water.
#pragma once

#include <cstdint>

#include "common/column.h"

namespace ostrel::driver {

// LIFT_T    in   parcel temperature, K
// LIFT_R    in   parcel water mixing ratio, kg/kg (also its total water for
//                the whole ascent)
// LIFT_P    in   pressure from which the parcel starts, mb
// ENV_T     in   environment temperature by level, K
// ENV_R     in   environment water mixing ratio by level, kg/kg
// ENV_P     in   environment pressure by level, mb, level 1 at the bottom
// ENV_DIM   in   declared length of the environment arrays (not read)
// NLIFT     in   levels used, 1..NLIFT; at most MAXPARCEL (100)
// CONDREM   in   weight of the condensate left out of the parcel's density:
//                0 counts all condensate as load, 1 none, 1
// CAPE_OUT  out  CAPE, J/kg, never negative
// NB_TEMP   out  environment temperature at the level of neutral buoyancy, K
// CAPESTAT  out  0 parcel rejected, 1 computed, 2 moist iteration failed
//
// Changes none of its inputs. Keeps a static work array: not reentrant.
void cape(const float& LIFT_T, const float& LIFT_R, const float& LIFT_P, const Column& ENV_T,
          const Column& ENV_R, const Column& ENV_P, const std::int32_t& ENV_DIM,
          const std::int32_t& NLIFT, const float& CONDREM, float& CAPE_OUT, float& NB_TEMP,
          std::int32_t& CAPESTAT);

}  // namespace ostrel::driver
