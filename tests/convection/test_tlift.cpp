#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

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

// One saturated step at the cloud base (mode 1, source level 1 at zero
// geopotential, cloud base at level 2).
struct SaturatedCase {
  const char* name;
  float t0, q0;         // K, kg/kg: the source level
  float te, qe, p, gk;  // K, kg/kg, mb, m2/s2: the environment at the cloud base
  bool ice;             // the parcel ends below 0 C, on the ice branch
  // A third pass would move the parcel on: the case tells two passes from three.
  bool tells_two_passes;
  // Condensate the case must give, within the tolerance (a negative
  // tolerance: none required beyond the two passes).
  float clw, clw_tolerance;
};

constexpr float kNoCondensateCheck = -1.0f;

void PrintTo(const SaturatedCase& c, std::ostream* os) { *os << c.name; }

class SaturatedStep : public ::testing::TestWithParam<SaturatedCase> {};

// The saturated step makes exactly two passes of the energy balance, over
// water at and above 0 C and over ice below, whichever the parcel
// temperature of the pass gives; its results are finite and its condensate
// never negative.
TEST_P(SaturatedStep, IsTwoPassesWithWaterOrIceBranch) {
  const SaturatedCase& cs = GetParam();
  LiftColumn c = lift_column();
  const int s = 1, cb = 2, mode = LIFT_TO_CLOUD_BASE, maxlev = MAXLEV;
  c.T(s) = cs.t0;
  c.Q(s) = cs.q0;
  c.GZ(s) = 0.0f;
  c.T(cb) = cs.te;
  c.QS(cb) = cs.qe;
  c.P(cb) = cs.p;
  c.GZ(cb) = cs.gk;
  tlift(c.P, c.T, c.Q, c.QS, c.GZ, cb, s, c.TV, c.TP, c.CLW, maxlev, c.nconv, mode);

  ASSERT_EQ(c.TP(cb) < 273.15f, cs.ice) << "the parcel ends on the other side of 0 C";
  const float e0 = source_energy(cs.t0, cs.q0, 0.0f);
  const Saturated two = reference(2, e0, cs.q0, cs.te, cs.qe, cs.p, cs.gk);
  EXPECT_EQ(c.TP(cb), two.t);
  EXPECT_EQ(c.CLW(cb), two.clw);
  EXPECT_EQ(c.TV(cb), two.tv);
  EXPECT_TRUE(std::isfinite(c.TP(cb)));
  EXPECT_TRUE(std::isfinite(c.TV(cb)));
  EXPECT_TRUE(std::isfinite(c.CLW(cb)));
  EXPECT_GE(c.CLW(cb), 0.0f);
  if (cs.tells_two_passes) {
    // There is no convergence test: the step stops after two passes.
    EXPECT_NE(c.TP(cb), reference(3, e0, cs.q0, cs.te, cs.qe, cs.p, cs.gk).t);
  }
  if (cs.clw_tolerance >= 0.0f) {
    EXPECT_NEAR(c.CLW(cb), cs.clw, cs.clw_tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CloudBase, SaturatedStep,
    ::testing::Values(
        SaturatedCase{"WarmOverWater", 301.0f, 0.019f, 296.0f, 0.018f, 900.0f, 9000.0f, false, true, 0.0f,
                      kNoCondensateCheck},
        SaturatedCase{"ColdOverIce", 301.0f, 0.019f, 250.0f, 0.0015f, 420.0f, 65000.0f, true, true, 0.0f,
                      kNoCondensateCheck},
        SaturatedCase{"FarFromTheFirstGuess", 301.0f, 0.019f, 285.0f, 0.004f, 700.0f, 30000.0f, false, true, 0.0f,
                      kNoCondensateCheck},
        // At 263 K the final humidity is the ice saturation humidity at the
        // pass temperature, about 9 % below the water one (see below).
        SaturatedCase{"IceBelowFreezing", 290.0f, 0.012f, 263.0f, 0.003f, 600.0f, 42000.0f, true, true, 0.0f,
                      kNoCondensateCheck},
        // An energy balance that would take the parcel below 35 K is held
        // at 35 K: the saturation humidity there is negligible and the
        // parcel keeps all its water as condensate. The geopotential lies
        // far beyond the parcel's energy.
        SaturatedCase{"TemperatureFloorOf35K", 300.0f, 0.015f, 200.0f, 1e-5f, 100.0f, 600000.0f, true, false,
                      0.015f, 1e-9f},
        // An environment saturation humidity above the source humidity:
        // no condensate, not a negative one.
        SaturatedCase{"CondensateNeverNegative", 300.0f, 0.002f, 299.0f, 0.022f, 990.0f, 150.0f, false, true,
                      0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The ice case above tells the branches apart: at 263 K the ice formula
// gives a saturation vapour pressure about 9 % below the water formula.
TEST(Tlift, WaterAndIceFormulasDifferBelowFreezing) {
  const float t = 263.0f;
  const float es_ice = std::exp((23.33086f - 6111.728f / t) + 0.15215f * std::log(t));
  const float es_water = 6.112f * std::exp((17.67f * (t - 273.15f)) / (243.5f + (t - 273.15f)));
  EXPECT_LT(es_ice, 0.93f * es_water);
  EXPECT_EQ(es_hpa(t), es_ice);
}

}  // namespace
}  // namespace ostrel::convection
