#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <algorithm>

#include "convection/tlift.h"

namespace ostrel::convection {
namespace {

constexpr float kSentinel = -777.0f;

// Saturated parcel state after a given number of passes of the linearised
// energy balance (0 passes = first guess), evaluated independently.
struct Saturated {
  float t;    // K, parcel temperature from the final humidity
  float clw;  // kg/kg
  float tv;   // K, unloaded virtual temperature
};

float es_hpa(float t) {
  const float tc = t - 273.15f;
  if (tc >= 0.0f) return 6.112f * std::exp((17.67f * tc) / (243.5f + tc));
  return std::exp((23.33086f - 6111.728f / t) + 0.15215f * std::log(t));
}

Saturated reference(int passes, float e0, float q0, float te, float qe, float p, float gk) {
  const float lv = 2.501e6f - 630.0f * (te - 273.15f);
  const float dlv = (lv * lv) / (461.5f * (te * te));
  float t = te;
  float r = qe;
  for (int n = 0; n < passes; ++n) {
    const float a = 1005.7f + dlv * r;
    const float e = ((1005.7f * t + (1494.3f * q0) * te) + lv * r) + gk;
    t = std::max(t + (e0 - e) / a, 35.0f);
    const float es = es_hpa(t);
    r = (0.62197185f * es) / (p - 0.37802815f * es);
  }
  const float pt = (((e0 - (1494.3f * q0) * te) - gk) - lv * r) * (1.0f / 1005.7f);
  return {pt, std::max(q0 - r, 0.0f), pt * (1.0f + r * (1.6077899f / (1.0f - q0)))};
}

struct LiftColumn {
  Column P, T, Q, QS, GZ;
  Column TV, TP, CLW;
  int nconv = 12;
};

// Source level 2 at 1000 mb, cloud base at level 5, levels 25 mb apart.
LiftColumn lift_column(float t_shift = 0.0f) {
  LiftColumn c;
  for (int k = 1; k <= 20; ++k) {
    c.P(k) = 1025.0f - 25.0f * static_cast<float>(k - 1);
    c.T(k) = 300.0f - 2.5f * static_cast<float>(k - 2) + t_shift;
    c.Q(k) = k == 2 ? 0.018f : 0.5f;  // only the source humidity may be read
    c.QS(k) = 0.02f - 0.001f * static_cast<float>(k);
    c.GZ(k) = 2200.0f * static_cast<float>(k - 1);
  }
  c.TV.fill(kSentinel);
  c.TP.fill(kSentinel);
  c.CLW.fill(kSentinel);
  return c;
}

float source_energy(float t0, float q0, float g0) {
  return ((1005.7f * (1.0f - q0) + 2500.0f * q0) * t0 + g0) +
         (2.501e6f - 630.0f * (t0 - 273.15f)) * q0;
}

TEST(Tlift, ModeOneDryAdiabatThenOneSaturatedStepAtCloudBase) {
  LiftColumn c = lift_column();
  const int cb = 5, s = 2, mode = LIFT_TO_CLOUD_BASE, maxlev = MAXLEV;
  tlift(c.P, c.T, c.Q, c.QS, c.GZ, cb, s, c.TV, c.TP, c.CLW, maxlev, c.nconv, mode);

  const float q0 = c.Q(s);
  // The source level is the environment itself.
  EXPECT_EQ(c.TP(s), c.T(s));
  EXPECT_EQ(c.TV(s), c.T(s) * (1.0f + 1.6077899f * q0));
  // Below the cloud base: no condensate, dry adiabat (cooling of g dz / cp).
  for (int k = 1; k < cb; ++k) EXPECT_EQ(c.CLW(k), 0.0f) << k;
  const float cpp = 1005.7f * (1.0f - q0) + 1870.0f * q0;
  for (int k = s + 1; k < cb; ++k) {
    EXPECT_NEAR(c.TP(k), c.T(s) - (c.GZ(k) - c.GZ(s)) / cpp, 1e-4f) << k;
  }
  // The cloud base is saturated; nothing else is written.
  const Saturated sat = reference(2, source_energy(c.T(s), q0, c.GZ(s)), q0, c.T(cb), c.QS(cb),
                                  c.P(cb), c.GZ(cb));
  EXPECT_EQ(c.TP(cb), sat.t);
  EXPECT_EQ(c.CLW(cb), sat.clw);
  EXPECT_EQ(c.TV(cb), sat.tv);
  EXPECT_EQ(c.TP(1), kSentinel);
  EXPECT_EQ(c.TV(1), kSentinel);
  for (int k = cb + 1; k <= MAXLEV; ++k) {
    EXPECT_EQ(c.TP(k), kSentinel) << k;
    EXPECT_EQ(c.TV(k), kSentinel) << k;
    EXPECT_EQ(c.CLW(k), kSentinel) << k;
  }
}

TEST(Tlift, ModeTwoWritesOnlyAboveCloudBaseUpToNconv) {
  LiftColumn c = lift_column();
  const int cb = 5, s = 2, mode = LIFT_ABOVE_BASE, maxlev = MAXLEV;
  tlift(c.P, c.T, c.Q, c.QS, c.GZ, cb, s, c.TV, c.TP, c.CLW, maxlev, c.nconv, mode);
  for (int k = 1; k <= MAXLEV; ++k) {
    const bool written = k > cb && k <= c.nconv;
    EXPECT_EQ(c.TP(k) != kSentinel, written) << k;
    EXPECT_EQ(c.TV(k) != kSentinel, written) << k;
    EXPECT_EQ(c.CLW(k) != kSentinel, written) << k;
    if (written) {
      EXPECT_GE(c.CLW(k), 0.0f) << k;
    }
    if (written && k > cb + 1) {
      EXPECT_LT(c.TP(k), c.TP(k - 1)) << "the saturated parcel cools upward, level " << k;
    }
  }
}

// The saturated step makes exactly two passes of the energy balance, over
// water at and above 0 C and over ice below, whichever the parcel
// temperature of the pass gives.
TEST(Tlift, SaturatedStepIsTwoPassesWithWaterOrIceBranch) {
  struct Case {
    const char* name;
    float te, qe, p, gk;
  };
  const Case cases[] = {
      {"warm, over water", 296.0f, 0.018f, 900.0f, 9000.0f},
      {"cold, over ice", 250.0f, 0.0015f, 420.0f, 65000.0f},
      {"far from the first guess", 285.0f, 0.004f, 700.0f, 30000.0f},
  };
  const float t0 = 301.0f, q0 = 0.019f;
  for (const Case& cs : cases) {
    LiftColumn c = lift_column();
    const int s = 1, cb = 2, mode = LIFT_TO_CLOUD_BASE, maxlev = MAXLEV;
    c.T(s) = t0;
    c.Q(s) = q0;
    c.GZ(s) = 0.0f;
    c.T(cb) = cs.te;
    c.QS(cb) = cs.qe;
    c.P(cb) = cs.p;
    c.GZ(cb) = cs.gk;
    tlift(c.P, c.T, c.Q, c.QS, c.GZ, cb, s, c.TV, c.TP, c.CLW, maxlev, c.nconv, mode);
    const float e0 = source_energy(t0, q0, 0.0f);
    const Saturated two = reference(2, e0, q0, cs.te, cs.qe, cs.p, cs.gk);
    const Saturated three = reference(3, e0, q0, cs.te, cs.qe, cs.p, cs.gk);
    EXPECT_EQ(c.TP(cb), two.t) << cs.name;
    EXPECT_EQ(c.CLW(cb), two.clw) << cs.name;
    EXPECT_EQ(c.TV(cb), two.tv) << cs.name;
    // A third pass would still move the parcel: there is no convergence
    // test, the step stops after two.
    EXPECT_NE(c.TP(cb), three.t) << cs.name;
  }
}

TEST(Tlift, WaterAndIceBranchesDifferBelowFreezing) {
  // At 263 K the ice formula gives a saturation vapour pressure about 9 %
  // below the water formula; the parcel must use the ice one.
  const float t = 263.0f;
  const float es_ice = std::exp((23.33086f - 6111.728f / t) + 0.15215f * std::log(t));
  const float es_water = 6.112f * std::exp((17.67f * (t - 273.15f)) / (243.5f + (t - 273.15f)));
  EXPECT_LT(es_ice, 0.93f * es_water);
  EXPECT_EQ(es_hpa(t), es_ice);

  LiftColumn c = lift_column();
  const int s = 1, cb = 2, mode = LIFT_TO_CLOUD_BASE, maxlev = MAXLEV;
  c.T(s) = 290.0f;
  c.Q(s) = 0.012f;
  c.GZ(s) = 0.0f;
  c.T(cb) = 263.0f;
  c.QS(cb) = 0.003f;
  c.P(cb) = 600.0f;
  c.GZ(cb) = 42000.0f;
  tlift(c.P, c.T, c.Q, c.QS, c.GZ, cb, s, c.TV, c.TP, c.CLW, maxlev, c.nconv, mode);
  ASSERT_LT(c.TP(cb), 273.15f);
  // The final humidity is the ice saturation humidity at the pass temperature.
  const float e0 = source_energy(290.0f, 0.012f, 0.0f);
  EXPECT_EQ(c.CLW(cb), reference(2, e0, 0.012f, 263.0f, 0.003f, 600.0f, 42000.0f).clw);
}

// An energy balance that would take the parcel below 35 K is held at 35 K:
// the saturation humidity there is negligible and the parcel keeps all its
// water as condensate, with finite results.
TEST(Tlift, TemperatureFloorOf35K) {
  LiftColumn c = lift_column();
  const int s = 1, cb = 2, mode = LIFT_TO_CLOUD_BASE, maxlev = MAXLEV;
  c.T(s) = 300.0f;
  c.Q(s) = 0.015f;
  c.GZ(s) = 0.0f;
  c.T(cb) = 200.0f;
  c.QS(cb) = 1e-5f;
  c.P(cb) = 100.0f;
  c.GZ(cb) = 600000.0f;  // geopotential far beyond the parcel's energy
  tlift(c.P, c.T, c.Q, c.QS, c.GZ, cb, s, c.TV, c.TP, c.CLW, maxlev, c.nconv, mode);
  EXPECT_TRUE(std::isfinite(c.TP(cb)));
  EXPECT_TRUE(std::isfinite(c.TV(cb)));
  EXPECT_TRUE(std::isfinite(c.CLW(cb)));
  EXPECT_NEAR(c.CLW(cb), 0.015f, 1e-9f);
  const float e0 = source_energy(300.0f, 0.015f, 0.0f);
  EXPECT_EQ(c.TP(cb), reference(2, e0, 0.015f, 200.0f, 1e-5f, 100.0f, 600000.0f).t);
}

TEST(Tlift, CondensateNeverNegative) {
  // Environment saturation humidity above the source humidity.
  LiftColumn c = lift_column();
  const int s = 1, cb = 2, mode = LIFT_TO_CLOUD_BASE, maxlev = MAXLEV;
  c.T(s) = 300.0f;
  c.Q(s) = 0.002f;
  c.GZ(s) = 0.0f;
  c.T(cb) = 299.0f;
  c.QS(cb) = 0.022f;
  c.P(cb) = 990.0f;
  c.GZ(cb) = 150.0f;
  tlift(c.P, c.T, c.Q, c.QS, c.GZ, cb, s, c.TV, c.TP, c.CLW, maxlev, c.nconv, mode);
  EXPECT_EQ(c.CLW(cb), 0.0f);
  EXPECT_TRUE(std::isfinite(c.TP(cb)));
}

}  // namespace
}  // namespace ostrel::convection
