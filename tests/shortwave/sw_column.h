// Test helper: a driver column in single precision, turned into the inputs
// of sw() the way the radiation interface prepares them, and one call of
// sw() on them.
#pragma once

#include <algorithm>
#include <cmath>

#include "common/column.h"
#include "radiation/shortwave/sw.h"
#include "radiation/yomcst.h"

namespace ostrel::shortwave::testing {

// What the driver hands to the radiation interface (single precision,
// level 1 at the bottom).
struct DriverColumn {
  float SUNDIST = 1.0f;           // semi-major axes
  float RMU0 = 1.0f;              // cosine of the solar zenith angle
  float FRACT = 1.0f;             // sunlit fraction
  float CO2_PPMV = 400.0f;        // ppmv
  float SOLAR_CONSTANT = 1360.0f; // W/m2
  float ALBSOL = 0.2f;            // surface albedo
  Arr1<float, NRADLEV> PAPRS;     // Pa, half levels 1..47
  Arr1<float, NRADLAY> T2;        // K
  Arr1<float, NRADLAY> RV2;       // kg/kg
  Arr1<float, NRADLAY> O3;        // kg/kg
  Arr1<float, NRADLAY> CLDFRAD;   // 1
  Arr1<float, NRADLAY> CLDTAU;    // 1
};

// The 25 arguments of sw().
struct SwCall {
  double SOLTOA = 0, CO2MMR = 0, ZRMU0 = 0, ZFRACT = 0;
  Levels PPMB;
  Layers PDP;
  double PPSOL = 0;
  IntervalPair PALBD, PALBP;
  Layers PTAVE, PWV, PQS, POZON;
  AerosolLayers PAER;
  Layers PCLDSW;
  IntervalLayers PTAU, POMEGA, PCG;
  Layers ZHEAT, ZHEAT0;
  double ZALBPLA = 0, ZTOPSW = 0, ZSOLSW = 0, ZTOPSW0 = 0, ZSOLSW0 = 0;

  void run() {
    sw(SOLTOA, CO2MMR, ZRMU0, ZFRACT, PPMB, PDP, PPSOL, PALBD, PALBP, PTAVE, PWV, PQS, POZON, PAER, PCLDSW, PTAU,
       POMEGA, PCG, ZHEAT, ZHEAT0, ZALBPLA, ZTOPSW, ZSOLSW, ZTOPSW0, ZSOLSW0);
  }
};

// The constants the orbit routine stores in the shared block.
inline void set_yomcst() {
  radiation::yomcst.SECDAY = 86400.0f;
  radiation::yomcst.OBLIQ = 23.5f;
  radiation::yomcst.GRAV = 9.80665f;
  radiation::yomcst.CPDRY = 1004.7089233f;
}

// The shortwave inputs as the radiation interface forms them from the
// driver's column.
inline void prepare(const DriverColumn& c, SwCall& s) {
  s.CO2MMR = static_cast<double>(c.CO2_PPMV * 1.5191924e-6f);
  const double r = 1.0 / static_cast<double>(c.SUNDIST);
  s.SOLTOA = (static_cast<double>(c.SOLAR_CONSTANT) * r) * r;
  s.ZFRACT = static_cast<double>(c.FRACT);
  s.ZRMU0 = static_cast<double>(c.RMU0);
  for (int i = 1; i <= 2; ++i) {
    s.PALBD(i) = static_cast<double>(c.ALBSOL);
    s.PALBP(i) = static_cast<double>(c.ALBSOL);
  }
  s.PPSOL = static_cast<double>(c.PAPRS(1));
  for (int k = 1; k <= NRADLAY; ++k) {
    s.PTAVE(k) = static_cast<double>(c.T2(k));
    const float tau = std::max(c.CLDTAU(k), 1e-5f);
    s.PTAU(1, k) = static_cast<double>(tau);
    s.PTAU(2, k) = static_cast<double>(tau);
    s.PWV(k) = static_cast<double>(std::max(c.RV2(k), 1e-12f));
    s.POZON(k) = static_cast<double>(c.O3(k));
    s.PCLDSW(k) = static_cast<double>(c.CLDFRAD(k));
    s.PDP(k) = static_cast<double>(c.PAPRS(k) - c.PAPRS(k + 1));
    s.PCG(1, k) = static_cast<double>(0.865f);
    s.PCG(2, k) = static_cast<double>(0.910f);
    s.PQS(k) = s.PWV(k);
    s.POMEGA(1, k) = static_cast<double>(0.9999f) -
                     static_cast<double>(0.0005f) * std::exp(-static_cast<double>(0.5f) * s.PTAU(1, k));
    s.POMEGA(2, k) = static_cast<double>(0.9988f) -
                     static_cast<double>(0.0025f) * std::exp(-static_cast<double>(0.05f) * s.PTAU(2, k));
  }
  for (int k = 1; k <= NRADLEV; ++k) s.PPMB(k) = static_cast<double>(c.PAPRS(k) * 0.01f);
  s.PAER.fill(static_cast<double>(1e-15f));
}

// Tropical standard atmosphere (AFGL 1986, table 1a) up to 50 km: pressure
// (hPa), temperature (K), water vapour and ozone (ppmv).
struct AfglRow {
  double p, t, h2o, o3;
};
inline constexpr AfglRow AFGL_TROPICAL[] = {
    {1013.0, 299.7, 2.59e+04, 2.87e-02}, {904.0, 293.7, 1.95e+04, 3.15e-02}, {805.0, 287.7, 1.53e+04, 3.34e-02},
    {715.0, 283.7, 8.60e+03, 3.50e-02},  {633.0, 277.0, 4.44e+03, 3.56e-02}, {559.0, 270.3, 3.35e+03, 3.77e-02},
    {492.0, 263.6, 2.10e+03, 3.99e-02},  {432.0, 257.0, 1.29e+03, 4.22e-02}, {378.0, 250.3, 7.64e+02, 4.47e-02},
    {329.0, 243.6, 4.10e+02, 5.00e-02},  {286.0, 237.0, 1.91e+02, 5.59e-02}, {247.0, 230.1, 7.31e+01, 6.61e-02},
    {213.0, 223.6, 2.91e+01, 7.81e-02},  {182.0, 217.0, 9.90e+00, 9.29e-02}, {156.0, 210.3, 6.22e+00, 1.05e-01},
    {132.0, 203.7, 4.00e+00, 1.26e-01},  {111.0, 197.0, 3.00e+00, 1.44e-01}, {93.7, 194.8, 2.90e+00, 2.50e-01},
    {78.9, 198.8, 2.75e+00, 5.00e-01},   {66.6, 202.7, 2.60e+00, 9.50e-01},  {56.5, 206.7, 2.60e+00, 1.40e+00},
    {48.0, 210.7, 2.65e+00, 1.80e+00},   {40.9, 214.6, 2.80e+00, 2.40e+00},  {35.0, 217.0, 2.90e+00, 3.40e+00},
    {30.0, 219.2, 3.20e+00, 4.30e+00},   {25.7, 221.4, 3.25e+00, 5.40e+00},  {17.63, 227.0, 3.60e+00, 7.80e+00},
    {12.2, 232.3, 4.00e+00, 9.30e+00},   {8.52, 237.7, 4.30e+00, 9.85e+00},  {6.0, 243.1, 4.60e+00, 9.70e+00},
    {4.26, 248.5, 4.90e+00, 8.80e+00},   {3.05, 254.0, 5.20e+00, 7.50e+00},  {2.2, 259.4, 5.50e+00, 5.90e+00},
    {1.59, 264.8, 5.70e+00, 4.50e+00},   {1.16, 269.6, 5.90e+00, 3.45e+00},  {0.854, 270.2, 6.00e+00, 2.80e+00},
};

// Profile value at pressure p (hPa), linear in ln p between table rows.
template <class Field>
double afgl_at(double p, Field field) {
  constexpr int n = sizeof(AFGL_TROPICAL) / sizeof(AFGL_TROPICAL[0]);
  int i = 0;
  while (i < n - 2 && AFGL_TROPICAL[i + 1].p > p) ++i;
  const double x = std::log(p / AFGL_TROPICAL[i].p) / std::log(AFGL_TROPICAL[i + 1].p / AFGL_TROPICAL[i].p);
  return field(AFGL_TROPICAL[i]) + x * (field(AFGL_TROPICAL[i + 1]) - field(AFGL_TROPICAL[i]));
}

// The tropical atmosphere on 46 layers: 36 layers of equal thickness from
// the surface (1013 hPa) to 100 hPa, then 10 layers equally spaced in ln p
// up to 1 hPa. Cloudless, overhead sun, surface albedo 0.2.
inline DriverColumn tropical_column() {
  DriverColumn c;
  for (int k = 1; k <= NRADLEV; ++k) {
    const double ph = k <= 37 ? 1013.0 - (1013.0 - 100.0) * (k - 1) / 36.0
                              : 100.0 * std::pow(10.0, -2.0 * (k - 37) / 10.0);
    c.PAPRS(k) = static_cast<float>(ph * 100.0);
  }
  for (int k = 1; k <= NRADLAY; ++k) {
    const double p = 0.5 * (static_cast<double>(c.PAPRS(k)) + static_cast<double>(c.PAPRS(k + 1))) * 0.01;
    c.T2(k) = static_cast<float>(afgl_at(p, [](const AfglRow& r) { return r.t; }));
    const double rmix = 0.622 * 1e-6 * afgl_at(p, [](const AfglRow& r) { return r.h2o; });
    c.RV2(k) = static_cast<float>(rmix / (1.0 + rmix));
    c.O3(k) = static_cast<float>(1e-6 * afgl_at(p, [](const AfglRow& r) { return r.o3; }) * 47.9982 / 28.9644);
    c.CLDFRAD(k) = 0.0f;
    c.CLDTAU(k) = 0.0f;
  }
  return c;
}

}  // namespace ostrel::shortwave::testing
