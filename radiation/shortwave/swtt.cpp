// Pade transmission functions of the shortwave absorbers.
#include "radiation/shortwave/swroutines.h"
#include "radiation/shortwave/swtables.h"

namespace ostrel::shortwave {

void pade_terms(int KNU, int KA, double U, double& num, double& den) {
  num = APAD(KNU, KA, 7);
  den = BPAD(KNU, KA, 7);
  for (int p = 6; p >= 1; --p) {
    num = num * U + APAD(KNU, KA, p);
    den = den * U + BPAD(KNU, KA, p);
  }
}

// T(K, j, u) = N(u) / D(u) x (1 - D(K, j)) + D(K, j).
double swtt(int KNU, int KA, double U) {
  double num = 0.0;
  double den = 0.0;
  pade_terms(KNU, KA, U, num, den);
  const double d = D(KNU, KA);
  return num / den * (1.0 - d) + d;
}

}  // namespace ostrel::shortwave
