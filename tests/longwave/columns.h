// Test columns for the longwave package and the radiation interface: the
// tropical standard atmosphere on the driver's levels, radiation columns
// with chosen level pressures, and the longwave procedures chained with
// test-owned work arrays.
#pragma once

#include <memory>

#include "common/column.h"
#include "radiation/longwave/lw_types.h"

namespace ostrel::longwave::test {

// Sets the shared constants to the values the orbit routine writes.
void set_yomcst();

// Tropical standard atmosphere at pressure p (hPa), interpolated in ln p.
struct Sounding {
  double T;   // K
  double q;   // kg/kg, specific humidity
  double o3;  // kg/kg, ozone mass mixing ratio
};
Sounding tropical(double p_hpa);

// A driver column (N levels, level 1 at the bottom) of the tropical
// atmosphere: 25 hPa layers from 1013 hPa up to 113 hPa, then layers
// thinning geometrically so that half level 47, the top of the radiation
// column, lies at `top47_hpa`. Clear sky, sea surface 300 K.
struct DriverColumn {
  int N = 60;
  HalfColumn PAPRS;  // Pa
  Column PPLAY;      // Pa
  Column T2, RV2, O3;
  Column CLDFRAD, CLDEMI, CLDTAU;
  float TS2 = 300.0f;
};
DriverColumn tropical_driver_column(double top47_hpa = 5.0, int N = 60);

// Inputs of the longwave package.
struct RadColumn {
  double CO2MMR = 355.0 * 1.5191924e-6;
  double CH4MMR = 9.525012e-7;
  double N2OMMR = 4.70971e-7;
  double CFC11MMR = 1.3276911e-9;
  double CFC12MMR = 2.0201028e-9;
  LevelD PPMB;
  LayerD PDP;
  double PPSOL = 0.0;
  double PDT0 = 0.0;
  double PEMIS = 0.999;
  LevelD PTL;
  LayerD PTAVE, PWV, POZON;
  AerD PAER;
  LayerD PCLDLD, PCLDLU;
  double PVIEW = 1.66;
};
// Levels spaced geometrically in pressure from p_bottom to p_top (hPa),
// tropical temperature, humidity and ozone, clear sky.
RadColumn rad_column(double p_bottom_hpa, double p_top_hpa);
// The same column at one temperature everywhere, surface included.
RadColumn isothermal(RadColumn c, double T);
// Sets every level and layer pressure-dependent quantity from PPMB.
void set_thicknesses(RadColumn& c);

// Results of one call of the longwave driver.
struct LwResult {
  LayerD ZCOOL, ZCOOL0;  // K/day
  double ZTOPLW = 0.0, ZSOLLW = 0.0, ZTOPLW0 = 0.0, ZSOLLW0 = 0.0;  // W m-2
};
LwResult call_lw(const RadColumn& c);

// The longwave procedures chained as the driver chains them, with the
// intermediate arrays kept for inspection.
struct Chain {
  AbsorberColumn ZABCU;
  LayerD ZOZ;
  Arr1<Planck6, NRADLEV> ZB;
  LevelD ZBINT;
  double ZBSUI = 0.0;
  Planck6 ZBSUR, ZBTOP;
  Arr1<Planck6, 2 * NRADLAY> ZDBSL;
  LayerCoefSets ZGA, ZGB;
  CoefSet ZGASUR, ZGBSUR, ZGATOP, ZGBTOP;
  LevelD ZADJD, ZADJU, ZDISD, ZDISU;
  Arr1<Planck6, NRADLAY> ZDBDT;
  Exchange ZCNTRB;
  LayerD ZCTS;
  FluxPair ZFLUC, ZFLUX;
  int KCTSLIM = 0;

  void run(const RadColumn& c);
};
std::unique_ptr<Chain> run_chain(const RadColumn& c);

}  // namespace ostrel::longwave::test
