// The radiation column interface: from the driver's single-precision column
// to the longwave and shortwave packages and back.
#pragma once

#include "common/column.h"

namespace ostrel::radiation {

// Converts the lowest 46 layers and 47 half levels of the driver's column
// to the double-precision radiation column, sets the fixed inputs (surface
// emissivity, diffusivity factor, aerosols, trace gases, cloud scattering
// properties), calls the longwave and the shortwave package and hands back
// the rates and fluxes in single precision. Only levels 1..46 of the rate
// arrays are written. Not reentrant: the prepared arrays are static.
//   SUNDIST        in  Earth-Sun distance, in semi-major axes (> 0)
//   RMU0           in  mean cosine of the solar zenith angle over the sunlit part of the interval
//   FRACT          in  sunlit fraction of the interval
//   CO2_PPMV       in  ppmv, CO2 concentration
//   SOLAR_CONSTANT in  W m-2, solar constant at the mean distance
//   PAPRS          in  Pa, half-level pressures (1..47 read)
//   PPLAY          in  Pa, full-level pressures (1 and 2 read)
//   TS2            in  K, sea-surface temperature
//   ALBSOL         in  surface albedo
//   T2             in  K, temperature (1..46)
//   RV2            in  kg/kg, water vapour seen by the radiation (1..46)
//   O3             in  kg/kg, ozone mass mixing ratio (1..46)
//   CLDFRAD        in  cloud fraction (1..46)
//   CLDEMI         in  cloud longwave emissivity (1..46)
//   CLDTAU         in  cloud shortwave optical thickness (1..46)
//   HEAT           out K/day, all-sky shortwave heating, positive = warming (1..46)
//   HEAT0          out K/day, clear-sky shortwave heating (1..46)
//   COOL           out K/day, all-sky longwave cooling, positive = cooling (1..46)
//   COOL0          out K/day, clear-sky longwave cooling (1..46)
//   RADSOL         -   neither read nor written
//   ALBPLA         -   neither read nor written
//   TOPSW          out W m-2, all-sky net downward shortwave flux at the top of the radiation column
//   TOPLW          out W m-2, all-sky outgoing longwave flux at the top
//   SOLSW          out W m-2, all-sky net downward shortwave flux at the surface
//   SOLLW          out W m-2, all-sky net downward longwave flux at the surface (normally negative)
//   TOPSW0, TOPLW0, SOLSW0, SOLLW0  -  neither read nor written
void radlwsw(const float& SUNDIST, const float& RMU0, const float& FRACT, const float& CO2_PPMV,
             const float& SOLAR_CONSTANT, const HalfColumn& PAPRS, const Column& PPLAY, const float& TS2,
             const float& ALBSOL, const Column& T2, const Column& RV2, const Column& O3, const Column& CLDFRAD,
             const Column& CLDEMI, const Column& CLDTAU, Column& HEAT, Column& HEAT0, Column& COOL, Column& COOL0,
             float& RADSOL, float& ALBPLA, float& TOPSW, float& TOPLW, float& SOLSW, float& SOLLW, float& TOPSW0,
             float& TOPLW0, float& SOLSW0, float& SOLLW0);

}  // namespace ostrel::radiation
