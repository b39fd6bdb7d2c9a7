// Longwave absorber amounts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "radiation/longwave/lwu.h"
#include "tests/longwave/columns.h"

namespace ostrel::longwave {
namespace {

std::unique_ptr<AbsorberColumn> amounts(const test::RadColumn& c) {
  auto A = std::make_unique<AbsorberColumn>();
  LayerD ZOZ;
  for (int k = 1; k <= NRADLAY; ++k) ZOZ(k) = (c.POZON(k) * 0.6034978879920441) * c.PDP(k);
  lwu(c.CO2MMR, c.CH4MMR, c.N2OMMR, c.CFC11MMR, c.CFC12MMR, c.PAER, c.PDP, c.PPMB, ZOZ, c.PTAVE, c.PVIEW, c.PWV, *A);
  return A;
}

TEST(Absorbers, CumulatedFromTheTopDown) {
  const auto A = amounts(test::rad_column(1013.0, 5.0));
  for (int j = 1; j <= NABS; ++j) {
    EXPECT_EQ((*A)(NSUBLEV)(j), 0.0) << j;
    for (int m = 1; m < NSUBLEV; ++m) EXPECT_GE((*A)(m)(j), (*A)(m + 1)(j)) << j << " " << m;
    EXPECT_GT((*A)(1)(j), 0.0) << j;
  }
  for (int m = 1; m <= NSUBLEV; ++m) EXPECT_EQ((*A)(m)(8), (*A)(m)(9)) << m;
  // Aerosol amounts of 1e-15 per layer stay of that order.
  for (int j = 14; j <= 18; ++j) EXPECT_LT((*A)(1)(j), 1e-12) << j;
}

TEST(Absorbers, TraceGasesScaleWithTheirMixingRatios) {
  struct Case {
    const char* name;
    double co2_factor;
  };
  // Without carbon dioxide the trace-gas amounts are carried directly on
  // the air mass; they stay finite and agree with the amounts of any
  // positive carbon-dioxide concentration.
  const Case cases[] = {{"zero CO2", 0.0}, {"doubled CO2", 2.0}, {"tiny CO2", 1e-6}};
  const test::RadColumn base = test::rad_column(1013.0, 5.0);
  const auto ref = amounts(base);
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    test::RadColumn c = base;
    c.CO2MMR = base.CO2MMR * cs.co2_factor;
    const auto A = amounts(c);
    for (int j = 19; j <= 24; ++j) {
      EXPECT_TRUE(std::isfinite((*A)(1)(j))) << j;
      EXPECT_NEAR((*A)(1)(j), (*ref)(1)(j), 1e-9 * (*ref)(1)(j)) << j;
    }
    if (cs.co2_factor == 0.0) {
      for (int j = 7; j <= 9; ++j) EXPECT_EQ((*A)(1)(j), 0.0) << j;
    }
  }
}

TEST(Absorbers, ZeroCarbonDioxideGivesFiniteRates) {
  test::RadColumn c = test::rad_column(1013.0, 5.0);
  c.CO2MMR = 0.0;
  const test::LwResult r = test::call_lw(c);
  for (int k = 1; k <= NRADLAY; ++k) EXPECT_TRUE(std::isfinite(r.ZCOOL(k))) << k;
  EXPECT_TRUE(std::isfinite(r.ZTOPLW));
  EXPECT_TRUE(std::isfinite(r.ZSOLLW));
}

TEST(Absorbers, DryLayersReadTheFloorAndTheContinuumSplitsTheWater) {
  test::RadColumn dry = test::rad_column(1013.0, 5.0);
  test::RadColumn wetter = dry;
  dry.PWV.fill(0.0);
  wetter.PWV.fill(1e-12);
  // Humidity below the floor reads as the floor.
  const auto a = amounts(dry);
  const auto b = amounts(wetter);
  for (int m = 1; m <= NSUBLEV; ++m) {
    for (int j = 1; j <= NABS; ++j) EXPECT_EQ((*a)(m)(j), (*b)(m)(j)) << m << " " << j;
  }
  // Foreign and self continuum split the weighted water amount by the
  // vapour fraction; at 296 K the self-continuum factor is 1.
  test::RadColumn c = test::isothermal(test::rad_column(1013.0, 5.0), 296.0);
  const auto A = amounts(c);
  const double q = c.PWV(1);
  const double r = (q * static_cast<double>(1.6078f)) / (q * static_cast<double>(0.608f) + 1.0);
  const double foreign = (*A)(1)(10) - (*A)(4)(10);
  const double self = (*A)(1)(11) - (*A)(4)(11);
  EXPECT_NEAR(self / foreign, r / (1.0 - r), 1e-12);
}

}  // namespace
}  // namespace ostrel::longwave
