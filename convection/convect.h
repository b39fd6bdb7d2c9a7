// Moist convection: buoyancy-sorting mass-flux scheme with dry adiabatic
// adjustment, a lifted parcel, a spectrum of entraining and detraining
// mixtures, an unsaturated downdraught driven by rain evaporation and a
// relaxed cloud-base mass flux.
//
// Levels are numbered from 1 at the bottom; every level array holds 120
// values. The scheme works on levels 1..NCONV+1 and returns tendencies on at
// most levels 1..NCONV. Its diagnostic profiles go to the shared block `cvt`
// (convection/cvt.h).
#pragma once

#include "common/column.h"

namespace ostrel::convection {

// Values of CONV_STATUS.
inline constexpr int CONV_NONE = 0;          // no convection (rejected source or failed trigger)
inline constexpr int CONV_COMPUTED = 1;      // convection computed
inline constexpr int CONV_LCL_OUT = 2;       // condensation level below 200 mb or at/above 2000 mb
inline constexpr int CONV_BASE_TOO_HIGH = 3; // cloud base at level NCONV-1 or higher
inline constexpr int CONV_CFL = 4;           // CFL condition violated; all outputs complete

// One call of the convection scheme for one time step. Every argument by
// reference, in the order of the calling sequence:
//  1 T2            in/out K        temperature of the current time level;
//                                  changed in place by the dry adjustment and
//                                  the removal of supersaturation
//  2 R2            in/out kg/kg    specific humidity of the current time level;
//                                  changed in place likewise
//  3 RS            in/out kg/kg    saturation specific humidity, consistent with
//                                  T2 and P on entry; follows the in-place changes
//  4 SENSIBLE_FLUX in     W/m2     upward surface sensible heat flux of the
//                                  previous step (parcel excess only)
//  5 LATENT_FLUX   in     W/m2     upward surface latent heat flux of the
//                                  previous step (parcel excess only)
//  6 U             in/out m/s      zonal wind; not changed (no momentum transport)
//  7 V             in/out m/s      meridional wind; not changed
//  8 TRACER        -               tracer profile; not read
//  9 P             in     mb       full-level pressure, levels 1..NCONV+1
// 10 PH            in     mb       half-level pressure, PH(k) the lower boundary
//                                  of level k, levels 1..NCONV+2, decreasing upward
// 11 MAXLEV        in     1        array capacity, 120
// 12 NCONV         in     1        number of levels given to the convection (N - 5)
// 13 NTRACER       -      1        tracer count (0); not read
// 14 TIME_STEP     in     s        model time step
// 15 CONV_STATUS   out    1        0, 1, 2, 3 or 4 (constants above)
// 16 FT            out    K/s      convective temperature tendency, zero outside
//                                  levels 1..TOP_LEVEL
// 17 FR            out    kg/kg/s  convective humidity tendency, likewise
// 18 FU            out    m/s2     zonal wind tendency; always 0
// 19 FV            out    m/s2     meridional wind tendency; always 0
// 20 FTRACER       -      1/s      tracer tendency; not read and not written
// 21 PRECIP        out    mm/day   convective precipitation of the step
// 22 DD_VELOCITY   out    m/s      velocity scale of the unsaturated downdraught
// 23 DD_TPERT      out    K        temperature perturbation of the downdraught
//                                  air at the surface
// 24 DD_QPERT      out    kg/kg    humidity perturbation of the downdraught air
//                                  at the surface
// 25 QCONDT        out    kg/kg    convective condensate for the cloud scheme,
//                                  zero outside levels 2..NCONV
// 26 CBMF          in/out kg m-2 s-1 cloud-base mass flux carried from step to step
// 27 COLUMN_SUM_1  out    -        always 0
// 28 COLUMN_SUM_2  out    -        always 0
//
// Not reentrant: the work profiles are static storage.
void convect(Column& T2, Column& R2, Column& RS,
             const float& SENSIBLE_FLUX, const float& LATENT_FLUX,
             Column& U, Column& V, const Column& TRACER,
             const Column& P, const HalfColumn& PH,
             const int& MAXLEV, const int& NCONV, const int& NTRACER,
             const float& TIME_STEP, int& CONV_STATUS,
             Column& FT, Column& FR, Column& FU, Column& FV, Column& FTRACER,
             float& PRECIP, float& DD_VELOCITY, float& DD_TPERT, float& DD_QPERT,
             Column& QCONDT, float& CBMF,
             float& COLUMN_SUM_1, float& COLUMN_SUM_2);

}  // namespace ostrel::convection
