// Own-layer exchange terms: the Planck difference over each half layer,
// weighted by the transmission from the layer's Gauss point to its bottom
// and to its top level.
#include "radiation/longwave/lwvn.h"

#include "radiation/longwave/lw_tables.h"
#include "radiation/longwave/lwtt.h"

namespace ostrel::longwave {

namespace {

Amounts ZUU;  // amounts of the current path
Trans ZTT;    // transmissions of the current path

// Transmissions of the path between sub-levels m1 (lower) and m2 (upper).
void path(int knabs, const AbsorberColumn& ZABCU, int m1, int m2, const CoefSet& A, const CoefSet& B) {
  for (int j = 1; j <= knabs; ++j) ZUU(j) = ZABCU(m1)(j) - ZABCU(m2)(j);
  lwtt(A, B, ZUU, ZTT);
}

}  // namespace

void lwvn(const int& KNABS, const AbsorberColumn& ZABCU, const Arr1<Planck6, 2 * NRADLAY>& ZDBSL,
          const LayerCoefSets& ZGA, const LayerCoefSets& ZGB, LevelD& ZADJD, LevelD& ZADJU, Exchange& ZCNTRB,
          Arr1<Planck6, NRADLAY>& ZDBDT) {
  ZADJD.fill(0.0);
  ZADJU.fill(0.0);

  for (int k = 1; k <= NRADLAY; ++k) {
    double ZGLAYD = 0.0;
    double ZGLAYU = 0.0;
    for (int g = 1; g <= 2; ++g) {
      const Planck6& V = ZDBSL(2 * k - 2 + g);
      // From level k up to the Gauss point.
      path(KNABS, ZABCU, 3 * k - 2, 3 * k - 2 + g, ZGA(k), ZGB(k));
      ZGLAYD = weighted_sum(V, ZTT) * WG1(g) + ZGLAYD;
      // From the Gauss point up to level k+1.
      path(KNABS, ZABCU, 3 * k - 2 + g, 3 * k + 1, ZGA(k), ZGB(k));
      ZGLAYU = weighted_sum(V, ZTT) * WG1(g) + ZGLAYU;
    }
    ZADJD(k) = ZGLAYD;
    ZADJU(k + 1) = ZGLAYU;
    ZCNTRB(k, k + 1) = ZGLAYD;
    ZCNTRB(k + 1, k) = ZGLAYU;
    ZCNTRB(k, k) = 0.0;
  }

  for (int k = 1; k <= NRADLAY; ++k) {
    for (int i = 1; i <= NINT; ++i) ZDBDT(k)(i) = ZDBSL(2 * k - 1)(i) + ZDBSL(2 * k)(i);
  }
}

}  // namespace ostrel::longwave
