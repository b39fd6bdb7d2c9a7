// Shortwave driver: ozone amounts, the clear-sky and the all-sky pass over
// both intervals, fluxes in W/m2 and heating rates.
#include <cstdint>
#include <cstdio>

#include "common/text.h"
#include "radiation/shortwave/sw.h"
#include "radiation/shortwave/swroutines.h"
#include "radiation/yomcst.h"

namespace ostrel::shortwave {

namespace {

// Ozone: a column of 1 kg/m2 is 46.6968 cm of ozone at standard temperature
// and pressure; the amounts are scaled to a surface pressure of 101325 Pa.
constexpr double OZONE_FACTOR = static_cast<double>(46.6968f) * 101325.0;
constexpr double ALBEDO_GUARD = static_cast<double>(1.0e-20f);

bool APPEL1ER = true;  // first call: print the notices

Layers ZOZ;       // ozone amount of each layer, cm at standard temperature and pressure
Layers ZCLDSW0;   // cloud fraction of the clear-sky pass: none

// Column set-up of the current pass.
double ZFACT, ZRMU, ZSEC, ZCLEAR;
Layers ZDSIG, ZCLD;
LayerAmounts ZUD;
IntervalPair ZAKI;

Levels ZFD, ZFU;          // interval 1 per unit incident flux
Levels ZFDOWN, ZFUP;      // interval 2 per unit incident flux
Levels ZFSDN0, ZFSUP0;    // clear sky, W/m2
Levels ZFSDN, ZFSUP;      // all sky, W/m2

constexpr std::int32_t CALLING_FREQUENCY = 1;

void notices() {
  std::fputs(common::FreeStatement().text("SW calling frequency : ").i4(CALLING_FREQUENCY).str().c_str(), stdout);
  std::fputs(common::FreeStatement().text("   In general, it should be 1").str().c_str(), stdout);
  std::fflush(stdout);
}

// One pass over both intervals with the cloud fraction PCLD; downward and
// upward fluxes in W/m2.
void pass(const double& SOLTOA, const double& CO2MMR, const double& ZRMU0, const double& ZFRACT,
          const Levels& PPMB, const double& PPSOL, const IntervalPair& PALBD, const IntervalPair& PALBP,
          const Layers& PTAVE, const Layers& PWV, const Layers& PQS, const Layers& PCLD,
          const IntervalLayers& PTAU, const IntervalLayers& POMEGA, const IntervalLayers& PCG, Levels& FSDN,
          Levels& FSUP) {
  swu(SOLTOA, CO2MMR, PCLD, PPMB, PPSOL, ZRMU0, ZFRACT, PTAVE, PWV, ZAKI, ZCLD, ZCLEAR, ZDSIG, ZFACT, ZRMU, ZSEC,
      ZUD);
  sw1s(1, PALBD, PALBP, PCG, ZCLD, ZCLEAR, ZDSIG, POMEGA, ZOZ, ZRMU, ZSEC, PTAU, ZUD, ZFD, ZFU);
  sw2s(2, ZAKI, PALBD, PALBP, PCG, ZCLD, ZCLEAR, ZDSIG, POMEGA, ZOZ, ZRMU, ZSEC, PTAU, ZUD, PWV, PQS, ZFDOWN,
       ZFUP);
  for (int k = 1; k <= NRADLEV; ++k) {
    FSUP(k) = (ZFUP(k) + ZFU(k)) * ZFACT;
    FSDN(k) = (ZFDOWN(k) + ZFD(k)) * ZFACT;
  }
}

// Heating rate of each layer: the increase of the net downward flux from
// its bottom to its top, per unit mass.
void heating(const Levels& FSDN, const Levels& FSUP, const Layers& PDP, double HRFAC, Layers& HEAT) {
  for (int k = 1; k <= NRADLAY; ++k) {
    HEAT(k) = (-(FSUP(k + 1) - FSUP(k)) - (FSDN(k) - FSDN(k + 1))) * HRFAC * (1.0 / PDP(k));
  }
}

}  // namespace

void sw(const double& SOLTOA, const double& CO2MMR, const double& ZRMU0, const double& ZFRACT,
        const Levels& PPMB, const Layers& PDP, const double& PPSOL, const IntervalPair& PALBD,
        const IntervalPair& PALBP, const Layers& PTAVE, const Layers& PWV, const Layers& PQS,
        const Layers& POZON, const AerosolLayers& PAER, const Layers& PCLDSW, const IntervalLayers& PTAU,
        const IntervalLayers& POMEGA, const IntervalLayers& PCG, Layers& ZHEAT, Layers& ZHEAT0,
        double& ZALBPLA, double& ZTOPSW, double& ZSOLSW, double& ZTOPSW0, double& ZSOLSW0) {
  (void)PAER;  // aerosols take no part: the clear column scatters by Rayleigh alone

  if (APPEL1ER) {
    notices();
    APPEL1ER = false;
  }

  const double GRAV = static_cast<double>(radiation::yomcst.GRAV);
  const double F = OZONE_FACTOR / PPSOL / GRAV;
  for (int k = 1; k <= NRADLAY; ++k) {
    ZOZ(k) = POZON(k) * F * PDP(k);
    ZCLDSW0(k) = 0.0;
  }

  pass(SOLTOA, CO2MMR, ZRMU0, ZFRACT, PPMB, PPSOL, PALBD, PALBP, PTAVE, PWV, PQS, ZCLDSW0, PTAU, POMEGA, PCG,
       ZFSDN0, ZFSUP0);
  pass(SOLTOA, CO2MMR, ZRMU0, ZFRACT, PPMB, PPSOL, PALBD, PALBP, PTAVE, PWV, PQS, PCLDSW, PTAU, POMEGA, PCG,
       ZFSDN, ZFSUP);

  const double HRFAC = GRAV * static_cast<double>(radiation::yomcst.SECDAY) /
                       static_cast<double>(radiation::yomcst.CPDRY);
  heating(ZFSDN, ZFSUP, PDP, HRFAC, ZHEAT);
  heating(ZFSDN0, ZFSUP0, PDP, HRFAC, ZHEAT0);

  ZALBPLA = ZFSUP(NRADLEV) / (ZFSDN(NRADLEV) + ALBEDO_GUARD);
  ZTOPSW = ZFSDN(NRADLEV) - ZFSUP(NRADLEV);
  ZSOLSW = ZFSDN(1) - ZFSUP(1);
  ZTOPSW0 = ZFSDN0(NRADLEV) - ZFSUP0(NRADLEV);
  ZSOLSW0 = ZFSDN0(1) - ZFSUP0(1);
}

}  // namespace ostrel::shortwave
