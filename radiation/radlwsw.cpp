// The radiation column interface. The driver's column is single precision
// on N levels; the packages work in double precision on the lowest 46
// layers and 47 half levels of it.
#include "radiation/radlwsw.h"

#include <algorithm>
#include <cmath>

#include "radiation/longwave/lw.h"
#include "radiation/shortwave/sw.h"

namespace ostrel::radiation {

namespace {

using longwave::AerD;
using longwave::LayerD;
using longwave::LevelD;

constexpr double w(float x) { return static_cast<double>(x); }

constexpr float PPMV_TO_CO2MMR = 1.5191924e-6f;  // kg/kg per ppmv of CO2
constexpr float CH4_MMR = 9.525012e-7f;          // kg/kg
constexpr float N2O_MMR = 4.70971e-7f;           // kg/kg
constexpr float CFC11_MMR = 1.3276911e-9f;       // kg/kg
constexpr float CFC12_MMR = 2.0201028e-9f;       // kg/kg
constexpr float SURFACE_EMISSIVITY = 0.999f;
constexpr float DIFFUSIVITY = 1.66f;
constexpr float AEROSOL_AMOUNT = 1e-15f;          // every layer and aerosol type
constexpr float MIN_CLOUD_TAU = 1e-5f;
constexpr float MIN_VAPOUR = 1e-12f;              // kg/kg
constexpr float PA_TO_HPA = 0.01f;
constexpr float CLOUD_ASYMMETRY_1 = 0.865f;       // first shortwave interval
constexpr float CLOUD_ASYMMETRY_2 = 0.910f;       // second shortwave interval

// Radiation column prepared for the packages, rewritten on every call.
double PPSOL = 0.0;                  // Pa, surface pressure
LayerD PDP;                          // Pa, layer thickness
LevelD PPMB;                         // hPa, level pressure
LevelD PTL;                          // K, level temperature
double PDT0 = 0.0;                   // K, surface temperature jump
LayerD PTAVE;                        // K, layer temperature
LayerD PWV;                          // kg/kg, water vapour
LayerD PQS;                          // kg/kg, water vapour for the shortwave package
LayerD POZON;                        // kg/kg, ozone
AerD PAER;                           // aerosol amounts (layer, type)
double PEMIS = 0.0;                  // surface longwave emissivity
double PVIEW = 0.0;                  // diffusivity factor
LayerD PCLDSW;                       // shortwave cloud fraction
LayerD PCLDLD, PCLDLU;               // effective longwave cloud cover
Arr2<double, 2, NRADLAY> PTAU;       // cloud optical thickness (interval, layer)
Arr2<double, 2, NRADLAY> POMEGA;     // cloud single-scattering albedo (interval, layer)
Arr2<double, 2, NRADLAY> PCG;        // cloud asymmetry factor (interval, layer)
Arr1<double, 2> PALBD, PALBP;        // diffuse and direct surface albedo of the two intervals
double ZRMU0 = 0.0;                  // mean zenith cosine
double ZFRACT = 0.0;                 // sunlit fraction
double SOLTOA = 0.0;                 // W m-2, solar irradiance at the top

// Results of the packages.
LayerD ZCOOL, ZCOOL0;                // K/day, longwave cooling
double ZTOPLW = 0.0, ZSOLLW = 0.0, ZTOPLW0 = 0.0, ZSOLLW0 = 0.0;
LayerD ZHEAT, ZHEAT0;                // K/day, shortwave heating
// Written by the shortwave call only; the planetary albedo and the
// clear-sky shortwave fluxes stay inside this interface.
double ZALBPLA = 0.0;  // planetary albedo
double ZTOPSW = 0.0, ZSOLSW = 0.0;      // W m-2, all-sky net downward shortwave at the top and the surface
double ZTOPSW0 = 0.0, ZSOLSW0 = 0.0;  // W m-2, clear-sky counterparts

}  // namespace

void radlwsw(const float& SUNDIST, const float& RMU0, const float& FRACT, const float& CO2_PPMV,
             const float& SOLAR_CONSTANT, const HalfColumn& PAPRS, const Column& PPLAY, const float& TS2,
             const float& ALBSOL, const Column& T2, const Column& RV2, const Column& O3, const Column& CLDFRAD,
             const Column& CLDEMI, const Column& CLDTAU, Column& HEAT, Column& HEAT0, Column& COOL, Column& COOL0,
             float& /*RADSOL*/, float& /*ALBPLA*/, float& TOPSW, float& TOPLW, float& SOLSW, float& SOLLW,
             float& /*TOPSW0*/, float& /*TOPLW0*/, float& /*SOLSW0*/, float& /*SOLLW0*/) {
  // Gases and solar irradiance.
  const double CO2MMR = w(CO2_PPMV * PPMV_TO_CO2MMR);
  const double r = 1.0 / w(SUNDIST);
  SOLTOA = (w(SOLAR_CONSTANT) * r) * r;

  // Sun, surface and the fixed inputs.
  ZFRACT = w(FRACT);
  ZRMU0 = w(RMU0);
  PALBD(1) = w(ALBSOL);
  PALBD(2) = w(ALBSOL);
  PALBP(1) = w(ALBSOL);
  PALBP(2) = w(ALBSOL);
  PEMIS = w(SURFACE_EMISSIVITY);
  PVIEW = w(DIFFUSIVITY);
  PPSOL = w(PAPRS(1));
  const double CH4MMR = w(CH4_MMR);
  const double N2OMMR = w(N2O_MMR);
  const double CFC11MMR = w(CFC11_MMR);
  const double CFC12MMR = w(CFC12_MMR);

  // Level temperatures: the two lowest full levels extrapolated linearly in
  // pressure to the surface, means of neighbouring levels above.
  const float wgt = (PAPRS(1) - PPLAY(2)) / (PPLAY(1) - PPLAY(2));
  PTL(1) = w(T2(1)) * w(wgt) + w(T2(2)) * (1.0 - w(wgt));
  for (int k = 2; k <= NRADLAY; ++k) PTL(k) = w((T2(k - 1) + T2(k)) * 0.5f);
  PTL(NRADLEV) = w(T2(NRADLAY));
  PDT0 = w(TS2) - PTL(1);

  // Layers.
  for (int k = 1; k <= NRADLAY; ++k) {
    PTAVE(k) = w(T2(k));
    const double tau = w(std::max(CLDTAU(k), MIN_CLOUD_TAU));
    PTAU(1, k) = tau;
    PTAU(2, k) = tau;
    PWV(k) = w(std::max(RV2(k), MIN_VAPOUR));
    POZON(k) = w(O3(k));
    PCLDSW(k) = w(CLDFRAD(k));
    PDP(k) = w(PAPRS(k) - PAPRS(k + 1));
  }
  for (int k = 1; k <= NRADLAY; ++k) {
    const double cover = w(CLDFRAD(k) * CLDEMI(k));
    PCLDLD(k) = cover;
    PCLDLU(k) = cover;
    PCG(1, k) = w(CLOUD_ASYMMETRY_1);
    PCG(2, k) = w(CLOUD_ASYMMETRY_2);
  }
  for (int k = 1; k <= NRADLAY; ++k) PQS(k) = PWV(k);
  for (int k = 1; k <= NRADLAY; ++k) {
    POMEGA(1, k) = w(0.9999f) - w(0.0005f) * std::exp(-w(0.5f) * PTAU(1, k));
    POMEGA(2, k) = w(0.9988f) - w(0.0025f) * std::exp(-w(0.05f) * PTAU(2, k));
  }

  for (int k = 1; k <= NRADLEV; ++k) PPMB(k) = w(PAPRS(k) * PA_TO_HPA);
  PAER.fill(w(AEROSOL_AMOUNT));

  longwave::lw(CO2MMR, CH4MMR, N2OMMR, CFC11MMR, CFC12MMR, PPMB, PDP, PPSOL, PDT0, PEMIS, PTL, PTAVE, PWV, POZON,
               PAER, PCLDLD, PCLDLU, PVIEW, ZCOOL, ZCOOL0, ZTOPLW, ZSOLLW, ZTOPLW0, ZSOLLW0);

  shortwave::sw(SOLTOA, CO2MMR, ZRMU0, ZFRACT, PPMB, PDP, PPSOL, PALBD, PALBP, PTAVE, PWV, PQS, POZON, PAER, PCLDSW,
                PTAU, POMEGA, PCG, ZHEAT, ZHEAT0, ZALBPLA, ZTOPSW, ZSOLSW, ZTOPSW0, ZSOLSW0);

  TOPSW = static_cast<float>(ZTOPSW);
  TOPLW = static_cast<float>(ZTOPLW);
  SOLSW = static_cast<float>(ZSOLSW);
  SOLLW = static_cast<float>(ZSOLLW);
  for (int k = 1; k <= NRADLAY; ++k) {
    HEAT(k) = static_cast<float>(ZHEAT(k));
    COOL(k) = static_cast<float>(ZCOOL(k));
    HEAT0(k) = static_cast<float>(ZHEAT0(k));
    COOL0(k) = static_cast<float>(ZCOOL0(k));
  }
}

}  // namespace ostrel::radiation
