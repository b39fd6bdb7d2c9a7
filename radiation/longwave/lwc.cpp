// Cloudy longwave fluxes: overcast black-cloud fluxes for every layer,
// combined under maximum-random overlap.
#include "radiation/longwave/lwc.h"

#include <algorithm>

#include "radiation/longwave/lwvb.h"

namespace ostrel::longwave {

namespace {

// Bound on the cover of the previous layer in the overlap rule, keeping its
// divisor away from zero.
constexpr double MAX_PREVIOUS_COVER = 0.999999999999;

Exchange ZUPF;  // (jc, K): upward flux at K under an overcast cloud of index jc
Exchange ZDNF;  // (jc, K): downward flux at K under an overcast cloud of index jc
Exchange ZCLM;  // (K, l): cover between level K and the far boundary of layer l

// One step of the maximum-random overlap walk.
double overlap_step(double clear, double c, double cprev) {
  return (clear * (1.0 - std::max(c, cprev))) / (1.0 - std::min(cprev, MAX_PREVIOUS_COVER));
}

}  // namespace

void cloud_cover_between_levels(const LayerD& PCLDLD, const LayerD& PCLDLU, Exchange& Z) {
  Z.fill(0.0);
  // Looking down from level K.
  for (int K = 2; K <= NRADLEV; ++K) {
    double clear = 1.0;
    double cprev = 0.0;
    for (int l = K - 1; l >= 1; --l) {
      clear = overlap_step(clear, PCLDLU(l), cprev);
      Z(K, l) = 1.0 - clear;
      cprev = PCLDLU(l);
    }
  }
  // Looking up from level K.
  for (int K = 1; K <= NRADLAY; ++K) {
    double clear = 1.0;
    double cprev = 0.0;
    for (int l = K; l <= NRADLAY; ++l) {
      clear = overlap_step(clear, PCLDLD(l), cprev);
      Z(K, l) = 1.0 - clear;
      cprev = PCLDLD(l);
    }
  }
}

void lwc(const int& KCTSLIM, const LayerD& PCLDLD, const LayerD& PCLDLU, const double& PEMIS, const FluxPair& ZFLUC,
         const LevelD& ZBINT, const double& ZBSUI, const LayerD& ZCTS, const Exchange& ZCNTRB, FluxPair& ZFLUX) {
  for (int K = 1; K <= NRADLEV; ++K) {
    ZFLUX(1, K) = ZFLUC(1, K);
    ZFLUX(2, K) = ZFLUC(2, K);
    for (int jc = 1; jc <= NRADLEV; ++jc) {
      ZUPF(jc, K) = ZFLUC(1, K);
      ZDNF(jc, K) = ZFLUC(2, K);
    }
  }

  // Overcast upward fluxes: the cloud top radiates the Planck flux of its
  // level; only the layers between the cloud top and level K contribute.
  for (int K = 2; K <= NRADLEV; ++K) {
    double s = 0.0;  // sum of ZCNTRB(K, l) over l = jc..K-1
    ZUPF(K, K) = ZBINT(K);
    for (int jc = K - 1; jc >= 2; --jc) {
      s = s + ZCNTRB(K, jc);
      ZUPF(jc, K) = ZBINT(K) - s;
    }
  }

  // Overcast downward fluxes: the cloud base radiates the Planck flux of
  // its level.
  for (int K = 1; K <= NRADLAY; ++K) {
    double s = 0.0;  // sum of ZCNTRB(K, m) over m = K+1..jc-1
    ZDNF(K + 1, K) = 0.0 - ZBINT(K);
    for (int jc = K + 2; jc <= NRADLEV; ++jc) {
      s = s + ZCNTRB(K, jc - 1);
      ZDNF(jc, K) = (0.0 - ZBINT(K)) - s;
    }
  }

  cloud_cover_between_levels(PCLDLD, PCLDLU, ZCLM);

  // All-sky downward fluxes: the lowest cloud above level K.
  ZFLUX(2, NRADLEV) = 0.0;
  for (int K = NRADLAY; K >= 1; --K) {
    double s = 0.0;
    for (int jc = K + 2; jc <= NRADLEV; ++jc) s = s + (ZCLM(K, jc - 1) - ZCLM(K, jc - 2)) * ZDNF(jc, K);
    ZFLUX(2, K) = ((1.0 - ZCLM(K, NRADLAY)) * ZDNF(1, K) + ZCLM(K, K) * ZDNF(K + 1, K)) + s;
  }

  // Surface: emission plus reflection of the all-sky downward flux.
  ZFLUX(1, 1) = (ZBSUI * PEMIS) - (1.0 - PEMIS) * ZFLUX(2, 1);

  // All-sky upward fluxes: the highest cloud below level K.
  for (int K = 2; K <= NRADLEV; ++K) {
    double s = 0.0;
    for (int jc = 2; jc <= K - 1; ++jc) s = s + (ZCLM(K, jc - 1) - ZCLM(K, jc)) * ZUPF(jc, K);
    ZFLUX(1, K) = ((1.0 - ZCLM(K, 1)) * ZUPF(1, K) + ZCLM(K, K - 1) * ZUPF(K, K)) + s;
  }

  carry_cooling_to_space(KCTSLIM, ZCTS, ZFLUX);
}

}  // namespace ostrel::longwave
