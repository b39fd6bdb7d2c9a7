// Vertical integration of the longwave transfer: exchange terms, boundary
// terms, clear-sky fluxes and the cooling to space above 10 hPa.
#include <gtest/gtest.h>

#include "radiation/longwave/lwb.h"
#include "radiation/longwave/lwtt.h"
#include "tests/longwave/columns.h"

namespace ostrel::longwave {
namespace {

struct LimitCase {
  const char* name;
  double p_bottom, p_top;  // hPa
  int exact_10_at;         // level set to exactly 10 hPa, 0 for none
  int kctslim;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LimitLevel : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitLevel, CoolingToSpaceCarriesTheNetFluxAboveIt) {
  const LimitCase& lc = GetParam();
  test::RadColumn c = test::rad_column(lc.p_bottom, lc.p_top);
  if (lc.exact_10_at > 0) {
    c.PPMB(lc.exact_10_at) = 10.0;
    test::set_thicknesses(c);
  }
  // A cloud above the limit level must not change the flux differences there.
  c.PCLDLD(NRADLAY) = c.PCLDLU(NRADLAY) = 0.6;
  const auto r = test::run_chain(c);

  EXPECT_EQ(r->KCTSLIM, lc.kctslim);
  for (int L = 1; L < r->KCTSLIM; ++L) EXPECT_EQ(r->ZCTS(L), 0.0) << L;
  for (int L = r->KCTSLIM; L <= NRADLAY; ++L) EXPECT_GT(r->ZCTS(L), 0.0) << L;

  for (const FluxPair* z : {&r->ZFLUC, &r->ZFLUX}) {
    EXPECT_EQ((*z)(2, NRADLEV), 0.0);
    for (int j = r->KCTSLIM + 1; j <= NRADLEV; ++j) {
      EXPECT_EQ((*z)(2, j), 0.0) << j;
      const double below = (*z)(1, j - 1) + (*z)(2, j - 1);
      EXPECT_EQ((*z)(1, j), below + r->ZCTS(j - 1)) << j;
    }
  }
  // Above the limit level the all-sky and clear-sky net fluxes differ only
  // by their difference at the limit level.
  const double d = (r->ZFLUX(1, r->KCTSLIM) + r->ZFLUX(2, r->KCTSLIM)) -
                   (r->ZFLUC(1, r->KCTSLIM) + r->ZFLUC(2, r->KCTSLIM));
  for (int j = r->KCTSLIM + 1; j <= NRADLEV; ++j) {
    EXPECT_NEAR(r->ZFLUX(1, j) - r->ZFLUC(1, j), d, 1e-9) << j;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, LimitLevel,
    ::testing::Values(
        // Level 24 at exactly 10 hPa does not count: level 25 is the first below.
        LimitCase{"exactly_10_hPa", 1000.0, 0.1, 24, 25},
        // Top at exactly 10 hPa: no level 1..46 below 10 hPa.
        LimitCase{"none_below_10_hPa", 1000.0, 10.0, 0, 46},
        // The whole column above 10 hPa.
        LimitCase{"level_1_below_10_hPa", 9.0, 0.05, 0, 1},
        LimitCase{"top_at_5_hPa", 1000.0, 5.0, 0, 41}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(LimitLevel, OnlyTheTopIsReplacedWithoutALevelBelow10hPa) {
  const auto r = test::run_chain(test::rad_column(1000.0, 10.0));
  ASSERT_EQ(r->KCTSLIM, NRADLAY);
  EXPECT_EQ(r->ZFLUC(1, 47), (r->ZFLUC(1, 46) + r->ZFLUC(2, 46)) + r->ZCTS(46));
  EXPECT_LT(r->ZFLUC(2, 46), 0.0);
}

TEST(ExchangeTerms, BookkeepingOfTheExchangeMatrix) {
  const auto r = test::run_chain(test::rad_column(1013.0, 5.0));
  for (int k = 1; k <= NRADLAY; ++k) {
    EXPECT_EQ(r->ZADJD(k), r->ZCNTRB(k, k + 1));
    EXPECT_EQ(r->ZADJU(k + 1), r->ZCNTRB(k + 1, k));
    EXPECT_EQ(r->ZCNTRB(k, k), 0.0);
  }
  EXPECT_EQ(r->ZADJD(47), 0.0);
  EXPECT_EQ(r->ZADJU(1), 0.0);
  EXPECT_EQ(r->ZDISD(46), 0.0);
  EXPECT_EQ(r->ZDISD(47), 0.0);
  EXPECT_EQ(r->ZDISU(1), 0.0);
  EXPECT_EQ(r->ZDISU(2), 0.0);
  // One term each at the ends of the sweeps.
  EXPECT_EQ(r->ZDISD(45), r->ZCNTRB(45, 47));
  EXPECT_EQ(r->ZDISU(3), r->ZCNTRB(3, 1));
  for (int k = 1; k <= NRADLEV; ++k) {
    double down = 0.0, up = 0.0;
    for (int m = k + 2; m <= NRADLEV; ++m) down += r->ZCNTRB(k, m);
    for (int m = 1; m <= k - 2; ++m) up += r->ZCNTRB(k, m);
    EXPECT_NEAR(r->ZDISD(k), down, 1e-10) << k;
    EXPECT_NEAR(r->ZDISU(k), up, 1e-10) << k;
  }
}

TEST(ClearSky, IsothermalColumn) {
  test::RadColumn c = test::isothermal(test::rad_column(1013.0, 5.0), 260.0);
  c.PEMIS = 1.0;
  const auto r = test::run_chain(c);

  for (int k = 1; k <= NRADLEV; ++k) {
    EXPECT_EQ(r->ZADJD(k), 0.0);
    EXPECT_EQ(r->ZADJU(k), 0.0);
    EXPECT_EQ(r->ZDISD(k), 0.0);
    EXPECT_EQ(r->ZDISU(k), 0.0);
    for (int m = 1; m <= NRADLEV; ++m) EXPECT_EQ(r->ZCNTRB(k, m), 0.0);
  }
  for (int k = 1; k <= r->KCTSLIM; ++k) {
    EXPECT_EQ(r->ZFLUC(1, k), r->ZBINT(k)) << k;
    // Downward: the column above emits B (1 - transmission to the top).
    Trans t;
    lwtt(r->ZGATOP, r->ZGBTOP, r->ZABCU(3 * k - 2), t);
    double expected = 0.0;
    for (int i = 1; i <= NINT; ++i) expected += r->ZB(k)(i) * (1.0 - interval_transmission(t, i));
    EXPECT_NEAR(r->ZFLUC(2, k), -expected, 1e-10) << k;
  }
  // Less and less of the column lies above: the downward flux weakens upward.
  for (int k = 2; k <= r->KCTSLIM; ++k) EXPECT_GT(r->ZFLUC(2, k), r->ZFLUC(2, k - 1)) << k;
}

TEST(ClearSky, BlackSurfaceTermIndependentOfTheDownwardFlux) {
  // With a black surface the upward flux at level 1 is the surface Planck
  // flux whatever comes down; a grey surface reflects part of it.
  test::RadColumn c = test::rad_column(1013.0, 5.0);
  c.PEMIS = 1.0;
  const auto black = test::run_chain(c);
  EXPECT_NEAR(black->ZFLUC(1, 1), black->ZBSUI, 1e-9);
  c.PEMIS = 0.9;
  const auto grey = test::run_chain(c);
  EXPECT_NEAR(grey->ZFLUC(1, 1), 0.9 * grey->ZBSUI - 0.1 * grey->ZFLUC(2, 1), 1e-9);
}

TEST(CoolingRates, FluxDivergenceInKelvinPerDay) {
  // 86400 s x 9.80665 m s-2 / 1004.7089233 J kg-1 K-1, the single-precision
  // constants widened before the product and the quotient.
  constexpr double kHeatingRateFactor = 843.3234285986441;
  test::RadColumn c = test::rad_column(1013.0, 5.0);
  c.PCLDLD(12) = c.PCLDLU(12) = 0.4;
  const auto r = test::run_chain(c);
  const test::LwResult out = test::call_lw(c);
  for (int k = 1; k <= NRADLAY; ++k) {
    const double clear = ((r->ZFLUC(1, k + 1) + r->ZFLUC(2, k + 1)) - r->ZFLUC(1, k)) - r->ZFLUC(2, k);
    const double all = ((r->ZFLUX(1, k + 1) + r->ZFLUX(2, k + 1)) - r->ZFLUX(1, k)) - r->ZFLUX(2, k);
    EXPECT_EQ(out.ZCOOL0(k), (clear * kHeatingRateFactor) * (1.0 / c.PDP(k))) << k;
    EXPECT_EQ(out.ZCOOL(k), (all * kHeatingRateFactor) * (1.0 / c.PDP(k))) << k;
  }
  EXPECT_EQ(out.ZTOPLW, r->ZFLUX(1, NRADLEV));
  EXPECT_EQ(out.ZTOPLW0, r->ZFLUC(1, NRADLEV));
  EXPECT_EQ(out.ZSOLLW, (0.0 - r->ZFLUX(1, 1)) - r->ZFLUX(2, 1));
  EXPECT_EQ(out.ZSOLLW0, (0.0 - r->ZFLUC(1, 1)) - r->ZFLUC(2, 1));
}

}  // namespace
}  // namespace ostrel::longwave
