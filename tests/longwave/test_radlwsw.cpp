// The radiation column interface with the longwave package on the tropical
// standard atmosphere: physical checks against line-by-line values and the
// interface's own behaviour.
#include <gtest/gtest.h>

#include <cstdio>

#include "radiation/longwave/lwb.h"
#include "radiation/radlwsw.h"
#include "tests/longwave/columns.h"

namespace ostrel::radiation {
namespace {

using longwave::test::DriverColumn;
using longwave::test::tropical_driver_column;

constexpr float kUntouched = -777.0f;

struct Result {
  Column HEAT, HEAT0, COOL, COOL0;
  float TOPSW = kUntouched, TOPLW = kUntouched, SOLSW = kUntouched, SOLLW = kUntouched;
  float RADSOL = kUntouched, ALBPLA = kUntouched;
  float TOPSW0 = kUntouched, TOPLW0 = kUntouched, SOLSW0 = kUntouched, SOLLW0 = kUntouched;
};

Result run(const DriverColumn& c, float co2_ppmv = 355.0f) {
  Result r;
  r.HEAT.fill(kUntouched);
  r.HEAT0.fill(kUntouched);
  r.COOL.fill(kUntouched);
  r.COOL0.fill(kUntouched);
  const float SUNDIST = 1.0f, RMU0 = 0.5f, FRACT = 0.5f, SOLAR_CONSTANT = 1367.0f, ALBSOL = 0.07f;
  radlwsw(SUNDIST, RMU0, FRACT, co2_ppmv, SOLAR_CONSTANT, c.PAPRS, c.PPLAY, c.TS2, ALBSOL, c.T2, c.RV2, c.O3,
          c.CLDFRAD, c.CLDEMI, c.CLDTAU, r.HEAT, r.HEAT0, r.COOL, r.COOL0, r.RADSOL, r.ALBPLA, r.TOPSW, r.TOPLW,
          r.SOLSW, r.SOLLW, r.TOPSW0, r.TOPLW0, r.SOLSW0, r.SOLLW0);
  return r;
}

// Downward longwave flux at the surface: the net flux plus the emission of
// the surface, less its reflection of the downward flux.
double surface_downward(const Result& r, double sst) {
  double b = 0.0;
  for (int i = 1; i <= longwave::NINT; ++i) b += longwave::planck(i, sst);
  return static_cast<double>(r.SOLLW) / 0.999 + b;
}

int level_nearest(const DriverColumn& c, float p_pa) {
  int best = 1;
  for (int k = 1; k <= NRADLAY; ++k) {
    if (std::abs(c.PPLAY(k) - p_pa) < std::abs(c.PPLAY(best) - p_pa)) best = k;
  }
  return best;
}

TEST(TropicalClearSky, FluxesWithinFivePercentOfLineByLine) {
  const DriverColumn c = tropical_driver_column();
  ASSERT_LE(c.PAPRS(NRADLEV), 2000.0f);  // the radiation column reaches 20 hPa or higher
  const Result r = run(c);
  const double down = surface_downward(r, 300.0);
  std::printf("tropical clear sky: OLR %.2f W/m2, surface downward %.2f W/m2, net surface %.2f W/m2\n",
              static_cast<double>(r.TOPLW), down, static_cast<double>(r.SOLLW));
  EXPECT_NEAR(r.TOPLW, 288.0, 0.05 * 288.0);
  EXPECT_NEAR(down, 398.0, 0.05 * 398.0);
  EXPECT_LT(r.SOLLW, 0.0f);
}

TEST(TropicalClearSky, TroposphereCoolsByOneAndAHalfToThreeKelvinPerDay) {
  const DriverColumn c = tropical_driver_column();
  const Result r = run(c);
  double sum = 0.0;
  int n = 0;
  for (int k = 1; k <= NRADLAY; ++k) {
    const double p = static_cast<double>(c.PPLAY(k)) * 0.01;
    std::printf("level %2d  %7.2f hPa  T %6.2f K  cooling %6.3f K/day\n", k, p, static_cast<double>(c.T2(k)),
                static_cast<double>(r.COOL0(k)));
    if (p <= 850.0 && p >= 300.0) {
      EXPECT_GT(r.COOL0(k), 1.0f) << p << " hPa";
      EXPECT_LT(r.COOL0(k), 3.5f) << p << " hPa";
      sum += static_cast<double>(r.COOL0(k));
      ++n;
    }
  }
  ASSERT_GT(n, 10);
  const double mean = sum / n;
  std::printf("mean cooling 850-300 hPa: %.3f K/day over %d levels\n", mean, n);
  EXPECT_GE(mean, 1.5);
  EXPECT_LE(mean, 3.0);
}

TEST(TropicalClearSky, WithoutCloudAllSkyEqualsClearSky) {
  const Result r = run(tropical_driver_column());
  for (int k = 1; k <= NRADLAY; ++k) EXPECT_EQ(r.COOL(k), r.COOL0(k)) << k;
}

TEST(TropicalCloud, OvercastHighCloudLowersTheOutgoingFluxByMoreThan50) {
  const DriverColumn clear = tropical_driver_column();
  DriverColumn cloudy = clear;
  const int k = level_nearest(clear, 20000.0f);
  cloudy.CLDFRAD(k) = 1.0f;
  cloudy.CLDEMI(k) = 1.0f;
  cloudy.CLDTAU(k) = 10.0f;
  const float olr_clear = run(clear).TOPLW;
  const Result r = run(cloudy);
  std::printf("overcast black cloud at %.1f hPa: OLR %.2f -> %.2f W/m2\n",
              static_cast<double>(clear.PPLAY(k)) * 0.01, static_cast<double>(olr_clear),
              static_cast<double>(r.TOPLW));
  EXPECT_GT(olr_clear - r.TOPLW, 50.0f);
  // Clear-sky rates are unchanged by the cloud. The thin black layer
  // absorbs the upwelling flux of the warm troposphere below it and is
  // warmed; the layer beneath it, under the cloud's downward emission,
  // cools less.
  const Result rc = run(clear);
  for (int j = 1; j <= NRADLAY; ++j) EXPECT_EQ(r.COOL0(j), rc.COOL0(j)) << j;
  EXPECT_LT(r.COOL(k), 0.0f);
  EXPECT_LT(r.COOL(k - 1), rc.COOL(k - 1));
}

TEST(TropicalClearSky, DoublingCarbonDioxideLowersTheOutgoingFluxByAFewWatts) {
  const DriverColumn c = tropical_driver_column();
  const float olr1 = run(c, 355.0f).TOPLW;
  const float olr2 = run(c, 710.0f).TOPLW;
  std::printf("OLR at 355 ppmv %.3f W/m2, at 710 ppmv %.3f W/m2\n", static_cast<double>(olr1),
              static_cast<double>(olr2));
  EXPECT_GT(olr1 - olr2, 1.0f);
  EXPECT_LT(olr1 - olr2, 8.0f);
}

TEST(Interface, WritesOnlyLevelsOneTo46AndCarriesNothingBetweenCalls) {
  const DriverColumn c = tropical_driver_column();
  const Result a = run(c);
  DriverColumn other = c;
  for (int k = 1; k <= other.N; ++k) other.T2(k) += 10.0f;
  (void)run(other);
  const Result b = run(c);
  for (int k = 1; k <= NRADLAY; ++k) {
    EXPECT_EQ(a.COOL(k), b.COOL(k)) << k;
    EXPECT_EQ(a.COOL0(k), b.COOL0(k)) << k;
    EXPECT_EQ(a.HEAT(k), b.HEAT(k)) << k;
    EXPECT_EQ(a.HEAT0(k), b.HEAT0(k)) << k;
  }
  EXPECT_EQ(a.TOPLW, b.TOPLW);
  EXPECT_EQ(a.SOLLW, b.SOLLW);
  EXPECT_EQ(a.TOPSW, b.TOPSW);
  EXPECT_EQ(a.SOLSW, b.SOLSW);
  // With the sun up the shortwave package heats the column and the surface.
  EXPECT_GT(a.TOPSW, a.SOLSW);
  EXPECT_GT(a.SOLSW, 0.0f);
  EXPECT_GT(a.HEAT(10), 0.0f);
  for (int k = NRADLAY + 1; k <= MAXLEV; ++k) {
    EXPECT_EQ(a.COOL(k), kUntouched) << k;
    EXPECT_EQ(a.COOL0(k), kUntouched) << k;
    EXPECT_EQ(a.HEAT(k), kUntouched) << k;
    EXPECT_EQ(a.HEAT0(k), kUntouched) << k;
  }
  for (float untouched : {a.RADSOL, a.ALBPLA, a.TOPSW0, a.TOPLW0, a.SOLSW0, a.SOLLW0}) {
    EXPECT_EQ(untouched, kUntouched);
  }
}

TEST(Interface, OnlyTheLowest46LayersCount) {
  // Changing the column above half level 47 changes nothing.
  const DriverColumn c = tropical_driver_column();
  DriverColumn d = c;
  for (int k = NRADLEV; k <= d.N; ++k) {
    d.T2(k) += 30.0f;
    d.RV2(k) *= 5.0f;
    d.O3(k) *= 2.0f;
  }
  for (int k = NRADLEV + 1; k <= d.N + 1; ++k) d.PAPRS(k) *= 0.5f;
  const Result a = run(c);
  const Result b = run(d);
  for (int k = 1; k <= NRADLAY; ++k) EXPECT_EQ(a.COOL(k), b.COOL(k)) << k;
  EXPECT_EQ(a.TOPLW, b.TOPLW);
}

}  // namespace
}  // namespace ostrel::radiation
