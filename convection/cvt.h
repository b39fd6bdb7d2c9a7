// Shared block of the convection scheme: the profiles that `convect` leaves
// for the driver's diagnostics. Level arrays hold 120 values, level 1 at the
// bottom. Mass fluxes and entrainment/detrainment rates in kg m-2 s-1.
#pragma once

#include "common/column.h"

namespace ostrel::convection {

struct Cvt {
  Column PARCEL_TV;                      // K, virtual temperature of the lifted parcel (with its water)
  Column DD_MASS_FLUX;                   // kg m-2 s-1, unsaturated downdraught (magnitude)
  Column DD_Q;                           // kg/kg, humidity of the downdraught air
  Arr2<float, 128, MAXLEV> MIX_FRACTION; // 1, fraction of environmental air in mixture (i, j)
  Column UP_MASS_FLUX;                   // kg m-2 s-1, upward flux through the top of the level
  Column PEN_MASS_FLUX;                  // kg m-2 s-1, downward flux of mixtures through the bottom (magnitude)
  Column ENTR_RATE;                      // kg m-2 s-1, entrainment
  Column DETR_RATE;                      // kg m-2 s-1, detrainment
  Column RAIN_WATER;                     // kg/kg, rain water of the downdraught
  int TOP_LEVEL = 0;                     // cloud top; 120 means none
  Column PARCEL_T;                       // K, temperature of the lifted parcel
  Column FALL_SPEED;                     // Pa/s, fall speed of the downdraught's rain
};

// The one instance, shared by `convect` and the driver.
extern Cvt cvt;

}  // namespace ostrel::convection
