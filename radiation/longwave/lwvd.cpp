// Distant-layer exchange terms. Each transmission vector serves two
// neighbouring trapezoids: the pair ZTT1, ZTT2 alternately keeps the
// transmission to the near and the far boundary of the current layer.
#include "radiation/longwave/lwvd.h"

#include "radiation/longwave/lwtt.h"

namespace ostrel::longwave {

namespace {

Trans ZTT;   // mean transmission to the two boundaries of the layer
Trans ZTT1;  // transmission to one boundary
Trans ZTT2;  // transmission to the other

void average(int kntrans) {
  for (int j = 1; j <= kntrans; ++j) ZTT(j) = (ZTT1(j) + ZTT2(j)) * 0.5;
}

}  // namespace

void lwvd(const int& KNTRANS, const AbsorberColumn& ZABCU, const Arr1<Planck6, NRADLAY>& ZDBDT,
          const LayerCoefSets& ZGA, const LayerCoefSets& ZGB, Exchange& ZCNTRB, LevelD& ZDISD, LevelD& ZDISU) {
  ZDISD.fill(0.0);
  ZDISU.fill(0.0);

  // Downward flux at level k: the layers l above layer k.
  for (int k = 1; k <= NRADLAY - 1; ++k) {
    lwttm(ZGA(k), ZGB(k), ZABCU(3 * k - 2), ZABCU(3 * k + 1), ZTT1);
    for (int l = k + 1; l <= NRADLAY; ++l) {
      Trans& next = ((l - k) % 2 == 1) ? ZTT2 : ZTT1;
      lwttm(ZGA(l), ZGB(l), ZABCU(3 * k - 2), ZABCU(3 * l + 1), next);
      average(KNTRANS);
      const double c = weighted_sum(ZDBDT(l), ZTT);
      ZCNTRB(k, l + 1) = c;
      ZDISD(k) = ZDISD(k) + c;
    }
  }

  // Upward flux at level K: the layers l below layer K-1.
  for (int K = 3; K <= NRADLEV; ++K) {
    lwttm(ZGA(K - 2), ZGB(K - 2), ZABCU(3 * K - 5), ZABCU(3 * K - 2), ZTT1);
    for (int l = K - 2; l >= 1; --l) {
      Trans& next = ((K - 2 - l) % 2 == 0) ? ZTT2 : ZTT1;
      lwttm(ZGA(l), ZGB(l), ZABCU(3 * l - 2), ZABCU(3 * K - 2), next);
      average(KNTRANS);
      const double c = weighted_sum(ZDBDT(l), ZTT);
      ZCNTRB(K, l) = c;
      ZDISU(K) = ZDISU(K) + c;
    }
  }
}

}  // namespace ostrel::longwave
