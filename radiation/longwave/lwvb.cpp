// Clear-sky longwave fluxes from the exchange terms and the boundary terms;
// cooling to space above the limit level near 10 hPa.
#include "radiation/longwave/lwvb.h"

#include "radiation/longwave/lwtt.h"

namespace ostrel::longwave {

namespace {

constexpr double P_LIMIT = 10.0;  // hPa, the cooling to space takes over above

Amounts ZUU;   // amounts of the current path
Trans ZTT;     // transmissions of the current path
Trans ZTT1;    // transmissions of the previous path (cooling to space)

}  // namespace

void carry_cooling_to_space(const int& KCTSLIM, const LayerD& ZCTS, FluxPair& Z) {
  double F0 = Z(1, KCTSLIM) + Z(2, KCTSLIM);
  for (int j = KCTSLIM + 1; j <= NRADLEV; ++j) {
    F0 = F0 + ZCTS(j - 1);
    Z(1, j) = F0;
    Z(2, j) = 0.0;
  }
}

void lwvb(const int& KNABS, const int& KNTRANS, int& KCTSLIM, const AbsorberColumn& ZABCU, const LevelD& ZADJD,
          const LevelD& ZADJU, const Arr1<Planck6, NRADLEV>& ZB, const LevelD& ZBINT, const double& ZBSUI,
          const Planck6& ZBSUR, const Planck6& ZBTOP, const LevelD& ZDISD, const LevelD& ZDISU, const double& PEMIS,
          const LevelD& PPMB, const LayerCoefSets& ZGA, const LayerCoefSets& ZGB, const CoefSet& ZGASUR,
          const CoefSet& ZGBSUR, const CoefSet& ZGATOP, const CoefSet& ZGBTOP, LayerD& ZCTS, FluxPair& ZFLUC) {
  // Downward fluxes: the top boundary term seen through the path to the top.
  for (int k = 1; k <= NRADLAY; ++k) {
    for (int j = 1; j <= KNABS; ++j) ZUU(j) = ZABCU(3 * k - 2)(j);
    lwtt(ZGATOP, ZGBTOP, ZUU, ZTT);
    ZFLUC(2, k) = ((weighted_sum(ZBTOP, ZTT) - ZBINT(k)) - ZDISD(k)) - ZADJD(k);
  }
  double sum_top = ZBTOP(1);
  for (int i = 2; i <= NINT; ++i) sum_top = sum_top + ZBTOP(i);
  ZFLUC(2, NRADLEV) = ((sum_top - ZADJD(NRADLEV)) - ZBINT(NRADLEV)) - ZDISD(NRADLEV);

  // Limit level: the lowest level below 10 hPa.
  KCTSLIM = NRADLAY;
  for (int j = NRADLAY; j >= 1; --j) {
    if (PPMB(j) < P_LIMIT) KCTSLIM = j;
  }

  // Cooling to space of the layers from the limit level up.
  for (int j = 1; j <= KNTRANS; ++j) ZTT1(j) = 1.0;
  for (int L = NRADLAY; L >= KCTSLIM; --L) {
    lwtt(ZGA(L), ZGB(L), ZABCU(3 * L - 2), ZTT);
    double s = (interval_transmission(ZTT1, 1) - interval_transmission(ZTT, 1)) * (ZB(L)(1) + ZB(L + 1)(1));
    for (int i = 2; i <= NINT; ++i) {
      s = s + (interval_transmission(ZTT1, i) - interval_transmission(ZTT, i)) * (ZB(L)(i) + ZB(L + 1)(i));
    }
    ZCTS(L) = 0.5 * s;
    for (int j = 1; j <= KNTRANS; ++j) ZTT1(j) = ZTT(j);
  }

  // Surface: emission plus the reflected downward flux, relative to the
  // air's Planck flux at level 1.
  const double ZBGND = ((ZBSUI * PEMIS) - ZBINT(1)) - (1.0 - PEMIS) * ZFLUC(2, 1);
  double sum_sur = ZBSUR(1);
  for (int i = 2; i <= NINT; ++i) sum_sur = sum_sur + ZBSUR(i);
  const double R = sum_sur / ZBSUI;
  ZFLUC(1, 1) = (((R * ZBGND) - ZADJU(1)) + ZBINT(1)) - ZDISU(1);

  // Upward fluxes: the surface term seen through the path from the surface,
  // spread over the intervals like the surface Planck flux.
  for (int k = 2; k <= NRADLEV; ++k) {
    for (int j = 1; j <= KNABS; ++j) ZUU(j) = ZABCU(1)(j) - ZABCU(3 * k - 2)(j);
    lwtt(ZGASUR, ZGBSUR, ZUU, ZTT);
    ZFLUC(1, k) = ((ZBINT(k) - ZDISU(k)) - ZADJU(k)) + (weighted_sum(ZBSUR, ZTT) / ZBSUI) * ZBGND;
  }

  carry_cooling_to_space(KCTSLIM, ZCTS, ZFLUC);
}

}  // namespace ostrel::longwave
