// Planck functions of the six longwave intervals (polynomial fits in
// temperature) and the choice of transmission coefficients by the nearest
// reference temperature.
#include "radiation/longwave/lwb.h"

#include "radiation/longwave/lw_tables.h"

namespace ostrel::longwave {

namespace {

constexpr double T_REF = 250.0;      // K, centre of the Planck fits
constexpr double Y_SCALE = 0.004;    // 1/K
constexpr double INV_TSTEP = 0.08;   // 1/K, reciprocal spacing of the reference temperatures

// Planck polynomial of interval i at the scaled temperature y.
double planck_poly(int i, double y) {
  return XP(1, i) + y * (XP(2, i) + y * (XP(3, i) + y * (XP(4, i) + y * (XP(5, i) + y * XP(6, i)))));
}

// Copies the coefficients of rows 2jc - 1 + inner (jc = 1..8) at reference
// temperature n into a coefficient set.
void select_set(int n, int inner, CoefSet& A, CoefSet& B) {
  for (int jc = 1; jc <= NPADE; ++jc) {
    for (int c = 1; c <= 2; ++c) {
      A(jc, c) = GA(n, 2 * jc - 1 + inner, c);
      B(jc, c) = GB(n, 2 * jc - 1 + inner, c);
    }
  }
}

Arr1<double, NRADLAY> ZBLAY;  // layer Planck fluxes of the current interval
Arr1<double, NRADLEV> ZBLEV;  // level Planck fluxes of the current interval

}  // namespace

double planck(int i, double T) { return planck_poly(i, (T - T_REF) * Y_SCALE); }

int reference_index(double T) {
  const double x = (T - 187.5) * static_cast<double>(0.08f) + 1.0;
  // Truncation toward zero, kept within 1..10 (a temperature that is not a
  // number takes the lowest index).
  int n = 1;
  if (x >= 10.0) {
    n = 10;
  } else if (x >= 1.0) {
    n = static_cast<int>(x);
  }
  if ((T - TINTP(n)) * INV_TSTEP >= 0.5) n = n + 1;
  return n;
}

void lwb(const double& PDT0, const LayerD& PTAVE, const LevelD& PTL, Arr1<Planck6, NRADLEV>& ZB, LevelD& ZBINT,
         double& ZBSUI, Planck6& ZBSUR, Planck6& ZBTOP, Arr1<Planck6, 2 * NRADLAY>& ZDBSL, LayerCoefSets& ZGA,
         LayerCoefSets& ZGB, CoefSet& ZGASUR, CoefSet& ZGBSUR, CoefSet& ZGATOP, CoefSet& ZGBTOP) {
  ZBINT.fill(0.0);
  ZBSUI = 0.0;

  for (int i = 1; i <= NINT; ++i) {
    for (int k = 1; k <= NRADLAY; ++k) ZBLAY(k) = planck(i, PTAVE(k));
    for (int k = 1; k <= NRADLAY; ++k) {
      ZBLEV(k) = planck(i, PTL(k));
      ZB(k)(i) = ZBLEV(k);
      ZBINT(k) = ZBINT(k) + ZB(k)(i);
    }
    ZBLEV(NRADLEV) = planck(i, PTL(NRADLEV));
    ZB(NRADLEV)(i) = ZBLEV(NRADLEV);
    ZBTOP(i) = ZBLEV(NRADLEV);
    ZBINT(NRADLEV) = ZBINT(NRADLEV) + ZBTOP(i);

    // The surface emits at the air temperature of level 1 plus the jump.
    ZBSUR(i) = planck_poly(i, ((PTL(1) - T_REF) + PDT0) * Y_SCALE);
    ZBSUI = ZBSUI + ZBSUR(i);

    for (int k = 1; k <= NRADLAY; ++k) {
      ZDBSL(2 * k - 1)(i) = ZBLAY(k) - ZBLEV(k);
      ZDBSL(2 * k)(i) = ZBLEV(k + 1) - ZBLAY(k);
    }
  }

  // Paths to the top and to the surface: the surface set follows the air
  // temperature of level 1.
  select_set(reference_index(PTL(NRADLEV)), 0, ZGATOP, ZGBTOP);
  select_set(reference_index(PTL(1)), 0, ZGASUR, ZGBSUR);
  for (int k = 1; k <= NRADLAY; ++k) select_set(reference_index(PTAVE(k)), 1, ZGA(k), ZGB(k));
}

}  // namespace ostrel::longwave
