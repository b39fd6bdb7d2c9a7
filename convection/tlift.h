// Lifting of the convective parcel from its source level: dry adiabatic up
// to the cloud base, then saturated with the moist static energy of the
// source, keeping all of its water.
#pragma once

#include "common/column.h"

namespace ostrel::convection {

inline constexpr int LIFT_TO_CLOUD_BASE = 1;  // source level..cloud base
inline constexpr int LIFT_ABOVE_BASE = 2;     // cloud base+1..NCONV

// Arguments, all by reference:
//  P                mb     full-level pressure
//  TEMPERATURE      K      environment temperature
//  HUMIDITY         kg/kg  environment specific humidity (only the source level is read)
//  SAT_HUMIDITY     kg/kg  environment saturation humidity (first guess of the
//                          parcel humidity at each saturated level)
//  GZ               m2/s2  geopotential of the levels above level 1
//  CLOUD_BASE_LEVEL        cloud-base level
//  SOURCE_LEVEL            source level of the parcel; SOURCE_LEVEL <
//                          CLOUD_BASE_LEVEL < NCONV-1
//  PARCEL_TV        K      out: parcel virtual temperature, without the
//                          loading by its water
//  PARCEL_T         K      out: parcel temperature
//  CLW              kg/kg  out: condensed water of the parcel
//  MAXLEV                  array capacity; not read
//  NCONV                   highest level lifted in mode 2
//  LIFT_MODE               1: CLW = 0 below the cloud base, dry adiabat from
//                          the source level to just below the cloud base and
//                          one saturated step at the cloud base;
//                          2: saturated steps on CLOUD_BASE_LEVEL+1..NCONV
// Only the levels named are written; all other elements keep their values.
void tlift(const Column& P, const Column& TEMPERATURE, const Column& HUMIDITY,
           const Column& SAT_HUMIDITY, const Column& GZ,
           const int& CLOUD_BASE_LEVEL, const int& SOURCE_LEVEL,
           Column& PARCEL_TV, Column& PARCEL_T, Column& CLW,
           const int& MAXLEV, const int& NCONV, const int& LIFT_MODE);

}  // namespace ostrel::convection
