// Longwave driver: absorber amounts, Planck functions, exchange terms,
// clear-sky and cloudy fluxes, cooling rates.
#include "radiation/longwave/lw.h"

#include <cstdio>
#include <string>

#include "common/text.h"
#include "radiation/longwave/lwb.h"
#include "radiation/longwave/lwc.h"
#include "radiation/longwave/lwu.h"
#include "radiation/longwave/lwvb.h"
#include "radiation/longwave/lwvd.h"
#include "radiation/longwave/lwvn.h"
#include "radiation/yomcst.h"

namespace ostrel::longwave {

namespace {

// Molar mass of dry air over that of ozone: mass to volume mixing ratio.
constexpr double AIR_OVER_OZONE = static_cast<double>(28.9644f) / static_cast<double>(47.9942f);
static_assert(AIR_OVER_OZONE == 0.6034978879920441);

constexpr int CALLING_FREQUENCY = 1;

bool APPEL1ER = true;  // first call still to come

// Work arrays of the package, rewritten on every call.
LayerD ZOZ;                              // Pa, ozone volume mixing ratio times layer thickness
AbsorberColumn ZABCU;                    // absorber amounts from each sub-level to the top
Arr1<Planck6, NRADLEV> ZB;               // W m-2, Planck flux of each level and interval
LevelD ZBINT;                            // W m-2, total Planck flux of each level
double ZBSUI = 0.0;                      // W m-2, total Planck flux at the surface temperature
Planck6 ZBSUR;                           // W m-2, surface Planck flux of each interval
Planck6 ZBTOP;                           // W m-2, Planck flux of each interval at the top
Arr1<Planck6, 2 * NRADLAY> ZDBSL;        // W m-2, Planck differences over the half layers
LayerCoefSets ZGA, ZGB;                  // transmission coefficients of the layers
CoefSet ZGASUR, ZGBSUR, ZGATOP, ZGBTOP;  // transmission coefficients of the boundary paths
LevelD ZADJD, ZADJU;                     // W m-2, own-layer terms
LevelD ZDISD, ZDISU;                     // W m-2, distant-layer terms
Arr1<Planck6, NRADLAY> ZDBDT;            // W m-2, Planck difference across each layer
Exchange ZCNTRB;                         // W m-2, exchange terms
LayerD ZCTS;                             // W m-2, cooling-to-space terms
FluxPair ZFLUC;                          // W m-2, clear-sky fluxes
FluxPair ZFLUX;                          // W m-2, all-sky fluxes
int KCTSLIM = NRADLAY;                   // limit level of the cooling to space

void print_notice() {
  using common::FreeStatement;
  std::string s = FreeStatement().text("LW clear-sky calling frequency: ").i4(CALLING_FREQUENCY).str();
  s += FreeStatement().text("LW cloudy-sky calling frequency: ").i4(CALLING_FREQUENCY).str();
  s += FreeStatement().text("   In general, they should be 1").str();
  std::fputs(s.c_str(), stdout);
}

// Net upward flux at the top of layer k minus that at its bottom.
double divergence(const FluxPair& Z, int k) { return ((Z(1, k + 1) + Z(2, k + 1)) - Z(1, k)) - Z(2, k); }

}  // namespace

void lw(const double& CO2MMR, const double& CH4MMR, const double& N2OMMR, const double& CFC11MMR,
        const double& CFC12MMR, const LevelD& PPMB, const LayerD& PDP, const double& /*PPSOL*/, const double& PDT0,
        const double& PEMIS, const LevelD& PTL, const LayerD& PTAVE, const LayerD& PWV, const LayerD& POZON,
        const AerD& PAER, const LayerD& PCLDLD, const LayerD& PCLDLU, const double& PVIEW, LayerD& ZCOOL,
        LayerD& ZCOOL0, double& ZTOPLW, double& ZSOLLW, double& ZTOPLW0, double& ZSOLLW0) {
  if (APPEL1ER) {
    print_notice();
    APPEL1ER = false;
  }

  for (int k = 1; k <= NRADLAY; ++k) ZOZ(k) = (POZON(k) * AIR_OVER_OZONE) * PDP(k);

  lwu(CO2MMR, CH4MMR, N2OMMR, CFC11MMR, CFC12MMR, PAER, PDP, PPMB, ZOZ, PTAVE, PVIEW, PWV, ZABCU);
  lwb(PDT0, PTAVE, PTL, ZB, ZBINT, ZBSUI, ZBSUR, ZBTOP, ZDBSL, ZGA, ZGB, ZGASUR, ZGBSUR, ZGATOP, ZGBTOP);

  ZADJD.fill(0.0);
  ZADJU.fill(0.0);
  ZDISD.fill(0.0);
  ZDISU.fill(0.0);
  ZCTS.fill(0.0);

  lwvn(NABS, ZABCU, ZDBSL, ZGA, ZGB, ZADJD, ZADJU, ZCNTRB, ZDBDT);
  lwvd(NTRANS, ZABCU, ZDBDT, ZGA, ZGB, ZCNTRB, ZDISD, ZDISU);
  lwvb(NABS, NTRANS, KCTSLIM, ZABCU, ZADJD, ZADJU, ZB, ZBINT, ZBSUI, ZBSUR, ZBTOP, ZDISD, ZDISU, PEMIS, PPMB, ZGA,
       ZGB, ZGASUR, ZGBSUR, ZGATOP, ZGBTOP, ZCTS, ZFLUC);
  lwc(KCTSLIM, PCLDLD, PCLDLU, PEMIS, ZFLUC, ZBINT, ZBSUI, ZCTS, ZCNTRB, ZFLUX);

  // Heating-rate factor, K/day per (W m-2 per Pa).
  const double HRFAC = (static_cast<double>(radiation::yomcst.SECDAY) * static_cast<double>(radiation::yomcst.GRAV)) /
                       static_cast<double>(radiation::yomcst.CPDRY);
  for (int k = 1; k <= NRADLAY; ++k) {
    ZCOOL0(k) = (divergence(ZFLUC, k) * HRFAC) * (1.0 / PDP(k));
    ZCOOL(k) = (divergence(ZFLUX, k) * HRFAC) * (1.0 / PDP(k));
  }

  ZTOPLW = ZFLUX(1, NRADLEV) + ZFLUX(2, NRADLEV);
  ZSOLLW = (0.0 - ZFLUX(1, 1)) - ZFLUX(2, 1);
  ZTOPLW0 = ZFLUC(1, NRADLEV) + ZFLUC(2, NRADLEV);
  ZSOLLW0 = (0.0 - ZFLUC(1, 1)) - ZFLUC(2, 1);
}

}  // namespace ostrel::longwave
