// Planck functions, choice of the transmission coefficients and the
// transmission functions.
#include <gtest/gtest.h>

#include <cmath>

#include "radiation/longwave/lw_tables.h"
#include "radiation/longwave/lwb.h"
#include "radiation/longwave/lwtt.h"
#include "tests/longwave/columns.h"

namespace ostrel::longwave {
namespace {

TEST(ReferenceIndex, NearestReferenceTemperatureUpperWhenHalfway) {
  struct Case {
    double T;
    int n;
  };
  const Case cases[] = {
      {150.0, 1},  {187.5, 1},  {193.7, 1},  {193.75, 2}, {200.0, 2},   {250.0, 6},
      {256.2, 6},  {256.25, 7}, {287.5, 9},  {290.0, 9},  {306.2, 10},  {306.25, 11},
      {310.0, 11}, {312.5, 11}, {400.0, 11}, {-50.0, 1},  {1.0e6, 11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reference_index(c.T), c.n) << "T = " << c.T;
  }
}

TEST(ReferenceIndex, ReferenceTemperaturesAreTheCentres) {
  for (int n = 1; n <= NTREF; ++n) {
    EXPECT_EQ(TINTP(n), 187.5 + 12.5 * (n - 1));
    EXPECT_EQ(reference_index(TINTP(n)), n);
  }
}

TEST(PadeTables, SharedConstantTermsAndFixedThirdPlane) {
  for (int n = 1; n <= NTREF; ++n) {
    for (int j = 1; j <= NGROW; ++j) {
      EXPECT_EQ(GA(n, j, 1), GB(n, j, 1));
      EXPECT_EQ(GA(n, j, 3), 0.0);
      EXPECT_EQ(GB(n, j, 3), 1.0);
      // The coefficients fitted at 250 K serve every reference temperature.
      EXPECT_EQ(GA(n, j, 2), GA(6, j, 2));
      EXPECT_EQ(GB(n, j, 2), GB(6, j, 2));
    }
  }
  EXPECT_EQ(GA(6, 1, 1), static_cast<double>(0.007724282f));
  EXPECT_EQ(GB(6, 16, 2), static_cast<double>(22.733099f));
}

struct PlanckRun {
  Arr1<Planck6, NRADLEV> ZB;
  LevelD ZBINT;
  double ZBSUI = 0.0;
  Planck6 ZBSUR, ZBTOP;
  Arr1<Planck6, 2 * NRADLAY> ZDBSL;
  LayerCoefSets ZGA, ZGB;
  CoefSet ZGASUR, ZGBSUR, ZGATOP, ZGBTOP;

  void run(double PDT0, const LayerD& PTAVE, const LevelD& PTL) {
    lwb(PDT0, PTAVE, PTL, ZB, ZBINT, ZBSUI, ZBSUR, ZBTOP, ZDBSL, ZGA, ZGB, ZGASUR, ZGBSUR, ZGATOP, ZGBTOP);
  }
};

TEST(Planck, SixIntervalsCoverTheLongwaveSpectrum) {
  double sum = 0.0;
  for (int i = 1; i <= NINT; ++i) sum += planck(i, 250.0);
  EXPECT_NEAR(sum, 221.48, 0.01);
  // Stefan-Boltzmann at 200 K and 300 K, to the accuracy of the fits.
  for (double T : {200.0, 300.0}) {
    double s = 0.0;
    for (int i = 1; i <= NINT; ++i) s += planck(i, T);
    EXPECT_NEAR(s, 5.670374e-8 * T * T * T * T, 0.01 * 5.670374e-8 * T * T * T * T) << T;
  }
}

TEST(Planck, SumsTakenInIntervalOrderAndHalfLayerDifferences) {
  const test::RadColumn c = test::rad_column(1000.0, 5.0);
  PlanckRun r;
  r.run(c.PDT0, c.PTAVE, c.PTL);

  auto ordered_sum = [](const Planck6& v) {
    double s = 0.0;
    for (int i = 1; i <= NINT; ++i) s = s + v(i);
    return s;
  };
  EXPECT_EQ(r.ZBSUI, ordered_sum(r.ZBSUR));
  EXPECT_EQ(r.ZBINT(NRADLEV), ordered_sum(r.ZBTOP));
  for (int k = 1; k <= NRADLEV; ++k) EXPECT_EQ(r.ZBINT(k), ordered_sum(r.ZB(k))) << k;
  for (int i = 1; i <= NINT; ++i) EXPECT_EQ(r.ZBTOP(i), r.ZB(NRADLEV)(i));

  for (int k = 1; k <= NRADLAY; ++k) {
    for (int i = 1; i <= NINT; ++i) {
      EXPECT_EQ(r.ZDBSL(2 * k - 1)(i), planck(i, c.PTAVE(k)) - r.ZB(k)(i));
      EXPECT_NEAR(r.ZDBSL(2 * k - 1)(i) + r.ZDBSL(2 * k)(i), r.ZB(k + 1)(i) - r.ZB(k)(i), 1e-12);
    }
  }
}

TEST(Planck, SurfaceFluxFollowsTheSeaAndCoefficientsTheAir) {
  // Air at 290 K over a sea 20 K warmer.
  LayerD PTAVE;
  LevelD PTL;
  PTAVE.fill(250.0);
  PTL.fill(250.0);
  PTL(1) = 290.0;
  PlanckRun r;
  r.run(20.0, PTAVE, PTL);

  for (int i = 1; i <= NINT; ++i) {
    EXPECT_DOUBLE_EQ(r.ZBSUR(i), planck(i, 310.0)) << i;
    EXPECT_EQ(r.ZB(1)(i), planck(i, 290.0)) << i;
  }
  ASSERT_EQ(reference_index(290.0), 9);  // 287.5 K
  ASSERT_EQ(reference_index(310.0), 11);
  const int n_sur = reference_index(PTL(1));
  for (int jc = 1; jc <= NPADE; ++jc) {
    for (int c = 1; c <= 2; ++c) {
      EXPECT_EQ(r.ZGASUR(jc, c), GA(n_sur, 2 * jc - 1, c));
      EXPECT_EQ(r.ZGBSUR(jc, c), GB(n_sur, 2 * jc - 1, c));
      EXPECT_EQ(r.ZGATOP(jc, c), GA(reference_index(250.0), 2 * jc - 1, c));
      EXPECT_EQ(r.ZGA(1)(jc, c), GA(reference_index(250.0), 2 * jc, c));
      EXPECT_EQ(r.ZGB(46)(jc, c), GB(reference_index(250.0), 2 * jc, c));
    }
  }
}

// The coefficient set of rows 2jc - 1 + inner at 250 K.
void set_250(int inner, CoefSet& A, CoefSet& B) {
  for (int jc = 1; jc <= NPADE; ++jc) {
    for (int c = 1; c <= 2; ++c) {
      A(jc, c) = GA(6, 2 * jc - 1 + inner, c);
      B(jc, c) = GB(6, 2 * jc - 1 + inner, c);
    }
  }
}

// A path's amounts: moderate water vapour, CO2, ozone, trace gases.
Amounts path_amounts(double cfc11, double cfc12) {
  Amounts U;
  for (int j = 1; j <= 6; ++j) U(j) = 0.05 * j;
  U(7) = 80.0;
  U(8) = 60.0;
  U(9) = 60.0;
  U(10) = 0.3;
  U(11) = 0.02;
  U(12) = 1e-4;
  U(13) = 3e-5;
  for (int j = 14; j <= 18; ++j) U(j) = 1e-15;
  U(19) = 0.05;
  U(20) = 0.03;
  U(21) = 0.03;
  U(22) = 0.02;
  U(23) = cfc11;
  U(24) = cfc12;
  return U;
}

TEST(Transmission, InnerPathsSeeHalfTheCfcAbsorption) {
  struct Case {
    const char* name;
    double cfc11, cfc12;
  };
  const Case cases[] = {{"without CFCs", 0.0, 0.0}, {"with CFCs", 2e-6, 3e-6}};
  CoefSet A, B;
  set_250(1, A, B);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Amounts U = path_amounts(c.cfc11, c.cfc12);
    Amounts zero;
    zero.fill(0.0);
    Trans t, tm;
    lwtt(A, B, U, t);
    lwttm(A, B, U, zero, tm);
    for (int j = 1; j <= NTRANS; ++j) {
      if (j == 12) continue;
      EXPECT_EQ(tm(j), t(j)) << j;
    }
    // T12 carries the CFC factors (1 - k u): halved coefficients inside the column.
    const double f_tt = (1.0 - 2840.5800964683294 * U(23)) * (1.0 - 4349.557647714391 * U(24));
    const double f_ttm = (1.0 - 1420.2900482341647 * U(23)) * (1.0 - 2174.7788238571957 * U(24));
    EXPECT_NEAR(tm(12) / t(12), f_ttm / f_tt, 1e-14);
    if (c.cfc11 == 0.0) {
      EXPECT_EQ(tm(12), t(12));
    } else {
      EXPECT_GT(tm(12), t(12));
    }
  }
}

TEST(Transmission, DifferenceOfTwoColumns) {
  // The path between two sub-levels is the difference of their columns.
  CoefSet A, B;
  set_250(1, A, B);
  const Amounts U = path_amounts(0.0, 0.0);
  Amounts U2, U1;
  for (int j = 1; j <= NABS; ++j) {
    U2(j) = 0.5;  // exact sums and differences
    U1(j) = U(j) + 0.5;
  }
  Trans a, b;
  lwttm(A, B, U1, U2, a);
  Amounts d;
  for (int j = 1; j <= NABS; ++j) d(j) = U1(j) - U2(j);
  Amounts zero;
  zero.fill(0.0);
  lwttm(A, B, d, zero, b);
  for (int j = 1; j <= NTRANS; ++j) EXPECT_EQ(a(j), b(j)) << j;
}

TEST(Transmission, ZeroAmountsTransmitEverythingAndAbsorptionGrowsWithAmount) {
  CoefSet A, B;
  set_250(0, A, B);
  Trans small, large;
  Amounts Us = path_amounts(0.0, 0.0);
  Amounts Ul = Us;
  for (int j = 1; j <= NABS; ++j) {
    Us(j) *= 1e-12;
    Ul(j) *= 10.0;
  }
  lwtt(A, B, Us, small);
  lwtt(A, B, Ul, large);
  for (int i = 1; i <= NINT; ++i) {
    EXPECT_NEAR(interval_transmission(small, i), 1.0, 1e-3) << i;
    EXPECT_LT(interval_transmission(large, i), interval_transmission(small, i)) << i;
    EXPECT_GE(interval_transmission(large, i), 0.0) << i;
  }
}

}  // namespace
}  // namespace ostrel::longwave
