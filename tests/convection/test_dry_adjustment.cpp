// Dry adiabatic adjustment and the removal of supersaturation near the
// ground, seen through the in-place changes of T2, R2 and RS and PRECIP.
#include <gtest/gtest.h>

#include <cmath>

#include "test_columns.h"

namespace ostrel::convection::testing {
namespace {

double heat_content(const TestColumn& c) {
  double e = 0.0;
  for (int k = 1; k <= c.NCONV + 1; ++k) {
    const double q = c.R(k);
    e += (1005.7 * (1.0 - q) + 1870.0 * q) * c.T(k) * c.dp(k);
  }
  return e;
}

double water_content(const TestColumn& c) {
  double w = 0.0;
  for (int k = 1; k <= c.NCONV + 1; ++k) w += static_cast<double>(c.R(k)) * c.dp(k);
  return w;
}

// Potential temperature of a level after the call, from its humidity.
double theta(const TestColumn& c, int k) {
  const double q = c.R(k);
  const double kappa = (287.04 * (1 - q) + 461.5 * q) / (1005.7 * (1 - q) + 1870.0 * q);
  return c.T(k) * std::pow(1000.0 / c.P(k), kappa);
}

// Mixing conserves the column's sum of heat capacity x temperature x dp and
// its pressure-weighted humidity, whatever layers are mixed.
TEST(DryAdjustment, ConservesHeatAndWater) {
  struct Case {
    const char* name;
    TestColumn column;
  };
  Case cases[3] = {{"tropical, unstable mid-level", tropical_column()},
                   {"tropical, superadiabatic surface", tropical_column()},
                   {"dry, several unstable layers", tropical_column()}};
  cases[0].column.T(20) += 4.0f;
  cases[0].column.T(35) += 3.0f;
  cases[1].column.T(1) += 3.0f;
  for (int k = 1; k <= 60; ++k) {
    for (Case& cs : cases) cs.column.R(k) *= 0.6f;  // nowhere near saturation
    cases[2].column.R(k) = 0.0f;
    if (k % 7 == 3) cases[2].column.T(k) += 2.5f;
  }
  for (Case& cs : cases) {
    TestColumn& c = cs.column;
    const TestColumn before = c;
    const double e0 = heat_content(c);
    const double w0 = water_content(c);
    float cbmf = 0.0f;
    const ConvectResult r = run(c, cbmf);
    EXPECT_EQ(r.precip >= 0.0f, true) << cs.name;
    int changed = 0;
    for (int k = 1; k <= c.NCONV + 1; ++k) changed += c.T(k) != before.T(k);
    EXPECT_GT(changed, 1) << cs.name << ": the column must have been adjusted";
    EXPECT_NEAR(heat_content(c) / e0, 1.0, 2e-6) << cs.name;
    if (w0 > 0.0) {
      EXPECT_NEAR(water_content(c) / w0, 1.0, 2e-6) << cs.name;
    } else {
      EXPECT_EQ(water_content(c), 0.0) << cs.name;
    }
    // Nothing above the range of the scheme is touched.
    for (int k = c.NCONV + 2; k <= c.N; ++k) {
      EXPECT_EQ(c.T(k), before.T(k)) << cs.name << " level " << k;
      EXPECT_EQ(c.R(k), before.R(k)) << cs.name << " level " << k;
    }
  }
}

// Level 1 always mixes with every level whose pressure exceeds 948 mb,
// however stable the column; a stable column without such levels is left
// alone, supersaturated or not, and gives no rain.
TEST(DryAdjustment, LevelOneMixesWithLevelsBelow948mb) {
  struct Case {
    const char* name;
    float p2;     // pressure of level 2
    float rh1;    // relative humidity of level 1
    int mixed;    // expected top of the layer mixed with level 1 (0: none)
  };
  const Case cases[] = {
      {"levels 2-4 above 948 mb", 990.0f, 0.7f, 4},
      {"level 2 at exactly 948 mb, level 1 supersaturated", 948.0f, 1.2f, 0},
  };
  for (const Case& cs : cases) {
    float p[50];
    pressures(p, 50, 1010.0f, cs.p2, 18.0f);
    // Colder than 250 K: the parcel is rejected, PRECIP is the adjustment's.
    TestColumn c = stable_column(p, 50, 240.0f, 3.0f, 0.7f);
    c.R(1) = cs.rh1 * c.RS(1);
    const TestColumn before = c;
    float cbmf = 0.0f;
    const ConvectResult r = run(c, cbmf);
    ASSERT_EQ(r.status, CONV_NONE) << cs.name;
    if (cs.mixed == 0) {
      for (int k = 1; k <= c.N; ++k) {
        EXPECT_EQ(c.T(k), before.T(k)) << cs.name << " level " << k;
        EXPECT_EQ(c.R(k), before.R(k)) << cs.name << " level " << k;
        EXPECT_EQ(c.RS(k), before.RS(k)) << cs.name << " level " << k;
      }
      EXPECT_EQ(r.precip, 0.0f) << cs.name;
      continue;
    }
    for (int k = 2; k <= cs.mixed; ++k) {
      EXPECT_NEAR(theta(c, k), theta(c, 1), 1e-3) << cs.name << " level " << k;
    }
    for (int k = 2; k <= cs.mixed; ++k) EXPECT_EQ(c.R(k), c.R(1)) << cs.name << " level " << k;
    EXPECT_EQ(r.precip, 0.0f) << cs.name;
    for (int k = cs.mixed + 1; k <= c.N; ++k) {
      EXPECT_EQ(c.T(k), before.T(k)) << cs.name << " level " << k;
    }
  }
}

// After mixing, a layer grows by one level as long as its virtual potential
// temperature exceeds that of the level above; a warmer level above stops it.
// Level 1 is thick, so the mixed value lies close to its own; level 3 is
// then cooler than the mixed layer although it is warmer than the plain
// mean that the layer search compares with.
TEST(DryAdjustment, LayerGrowsWhileWarmerThanTheLevelAbove) {
  float p[50];
  pressures(p, 50, 1000.0f, 940.0f, 10.0f);
  const float theta1 = 303.0f, theta2 = 300.0f;
  TestColumn base = stable_column(p, 50, 305.0f, 2.0f, 0.0f);
  // Mixed potential temperature of levels 1-2 (weights Exner x thickness).
  auto exner = [&](int k) { return std::pow(0.001 * base.P(k), static_cast<double>(kKappaDry)); };
  const double tm = (theta1 * exner(1) * base.dp(1) + theta2 * exner(2) * base.dp(2)) /
                    (exner(1) * base.dp(1) + exner(2) * base.dp(2));
  ASSERT_GT(tm, 0.5 * (theta1 + theta2) + 0.2);

  struct Case {
    const char* name;
    double theta3;
    int top;  // expected top of the mixed layer
  };
  const Case cases[] = {
      {"level 3 cooler than the mixed layer", tm - 0.05, 3},
      {"level 3 warmer than the mixed layer", tm + 0.05, 2},
  };
  for (const Case& cs : cases) {
    TestColumn c = base;
    const double th[3] = {theta1, theta2, cs.theta3};
    for (int k = 1; k <= 3; ++k) {
      c.T(k) = static_cast<float>(th[k - 1] * std::pow(c.P(k) / 1000.0, static_cast<double>(kKappaDry)));
    }
    c.set_saturation();
    const TestColumn before = c;
    float cbmf = 0.0f;
    run(c, cbmf);
    for (int k = 2; k <= cs.top; ++k) {
      EXPECT_NEAR(theta(c, k), theta(c, 1), 1e-3) << cs.name << " level " << k;
    }
    for (int k = cs.top + 1; k <= c.N; ++k) {
      EXPECT_EQ(c.T(k), before.T(k)) << cs.name << " level " << k;
    }
  }
}

// Supersaturation left in the layer mixed with level 1 condenses: each
// level of the layer either keeps the mixed humidity (not supersaturated)
// or ends exactly saturated, and the condensate is the rain. The column is
// too stable to convect, so PRECIP holds that rain alone.
TEST(DryAdjustment, SupersaturationRemovalEndsExactlySaturated) {
  struct Case {
    const char* name;
    float supersaturation;
    float time_step;
  };
  const Case cases[] = {
      {"10 % supersaturated, 300 s", 1.10f, 300.0f},
      {"2 % supersaturated, 1200 s", 1.02f, 1200.0f},
  };
  for (const Case& cs : cases) {
    float p[50];
    pressures(p, 50, 1010.0f, 990.0f, 18.0f);  // levels 1-4 above 948 mb
    TestColumn c = stable_column(p, 50, 300.0f, 4.0f, 0.5f);
    for (int k = 1; k <= 4; ++k) c.R(k) = cs.supersaturation * c.RS(k);
    const double w0 = water_content(c);
    float cbmf = 0.0f;
    const ConvectResult r = run(c, cbmf, cs.time_step);
    ASSERT_EQ(r.status, CONV_NONE) << cs.name;
    int saturated = 0;
    for (int k = 1; k <= 4; ++k) {
      if (c.R(k) == c.RS(k)) {
        ++saturated;
      } else {
        EXPECT_LT(c.R(k), c.RS(k)) << cs.name << " level " << k;
      }
    }
    EXPECT_GT(saturated, 0) << cs.name;
    EXPECT_GT(r.precip, 0.0f) << cs.name;
    // Rain in mm/day over the step = water lost by the column.
    const double rain = static_cast<double>(r.precip) * 9800.0 * cs.time_step / 8.64e9;
    EXPECT_NEAR((w0 - water_content(c)) / rain, 1.0, 1e-3) << cs.name;
  }
}

}  // namespace
}  // namespace ostrel::convection::testing
