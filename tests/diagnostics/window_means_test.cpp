// Final averaging window: which steps it holds, the sums of its steps and
// the means formed after the loop.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "diagnostics_test_support.h"

namespace ostrel::driver {
namespace {

using testing::advance_clock;
using testing::diagnose_step;
using testing::new_column;
using testing::new_diagnostics;
using testing::params;
using testing::reset_cvt;

struct WindowCase {
  float clock, run_length, avg_period;
  bool inside;
};

TEST(FinalWindow, HoldsTheStepsStrictlyAfterItsStart) {
  const WindowCase cases[] = {
      {86400.0f, 86400.0f, 3600.0f, true},    // last step of the run
      {82800.0f, 86400.0f, 3600.0f, false},   // exactly at the start: outside
      {82801.0f, 86400.0f, 3600.0f, true},
      {86400.0f, 86400.0f, 0.0f, false},      // no averaging period: no window step
      {600.0f, 86400.0f, 86400.0f, true},     // a window as long as the run
  };
  auto s = new_column(46);
  for (const WindowCase& c : cases) {
    s->CLOCK = c.clock;
    EXPECT_EQ(in_final_window(params(600.0f, 3600.0f, c.run_length, c.avg_period), *s), c.inside)
        << "clock " << c.clock;
  }
}

// Sets step-dependent values on every field the window sums read.
void set_step_fields(State& s, float phase) {
  auto& cvt = convection::cvt;
  for (int k = 1; k <= s.N; ++k) {
    const float x = static_cast<float>(k);
    s.FT(k) = 1.0e-5f * phase + 1.0e-7f * x;
    s.FTADJ(k) = 2.0e-6f * phase;
    s.RCOOL(k) = 1.5e-5f + 1.0e-7f * phase;
    s.TTEMP(k) = s.T2(k) - 0.01f * phase;
    s.CLDF(k) = 0.1f * phase;
    s.CLDQ(k) = 1.0e-5f * phase;
    cvt.UP_MASS_FLUX(k) = 0.01f * phase;
    cvt.PEN_MASS_FLUX(k) = 0.002f * phase;
    cvt.DD_MASS_FLUX(k) = 0.003f * phase;
    cvt.ENTR_RATE(k) = 0.004f * phase;
    cvt.DETR_RATE(k) = 0.005f * phase;
    cvt.RAIN_WATER(k) = 1.0e-4f * phase;
    cvt.FALL_SPEED(k) = 50.0f;
    cvt.DD_Q(k) = s.R2(k) * 0.9f;
  }
  cvt.DD_Q(s.N + 1) = 0.0f;
  s.DT_SURF = 3.0e-5f * phase;
}

TEST(FinalWindow, FirstStepSumsHoldThatStepAlone) {
  const float dt = 600.0f;
  const Params prm = params(dt, 3600.0f, 6000.0f, 600.0f);
  const int n = 60;
  auto s = new_column(n);
  auto d = new_diagnostics();
  reset_cvt(*s);
  const auto& cvt = convection::cvt;
  s->CLOCK = 4800.0f;
  for (int step = 1; step <= 2; ++step) {
    advance_clock(prm, *s);  // 5400 s: outside; 6000 s: the only window step
    set_step_fields(*s, static_cast<float>(step));
    diagnose_step(prm, *s, *d);
  }
  ASSERT_EQ(s->NAVG, 1);
  const float f = 0.19999999f / dt;
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ(d->FTBAR(k, 1), s->FTADJ(k) + s->FT(k)) << k;
    EXPECT_EQ(d->FTBAR(k, 2), -s->RCOOL(k)) << k;
    const float surface = k == 1 ? s->DT_SURF : 0.0f;
    EXPECT_EQ(d->FTBAR(k, 3), surface + (s->T2(k) - s->TTEMP(k)) * f) << k;
    EXPECT_EQ(d->CFRACBAR(k), s->CLDF(k)) << k;
    EXPECT_EQ(d->CLQBAR(k), s->CLDQ(k)) << k;
    EXPECT_EQ(d->MBAR(k, 2), -cvt.PEN_MASS_FLUX(k)) << k;
    EXPECT_EQ(d->WATERBAR(k, 1), 0.05f * cvt.RAIN_WATER(k) * cvt.FALL_SPEED(k)) << k;
    EXPECT_EQ(d->WATERBAR(k, 2), cvt.DD_Q(k + 1) - s->R2(k)) << k;
  }

  s->FTBAR_ADV(5) = 2.0e-5f;
  normalise_window_means(*s, *d);
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ(d->FTBAR(k, 2), -s->RCOOL(k) * 86400.0f) << k;
    EXPECT_EQ(d->MBAR(k, 1), cvt.UP_MASS_FLUX(k) * 1000.0f) << k;
    EXPECT_EQ(d->CLQBAR(k), s->CLDQ(k) * 1000.0f) << k;
    EXPECT_EQ(d->FTBAR(k, 4), k == 5 ? 2.0e-5f * 86400.0f : 0.0f) << k;
  }
  // The per-day heating of the surface term: DT_SURF of 6e-5 K/s.
  EXPECT_NEAR(d->FTBAR(1, 3), 6.0e-5 * 86400.0 + (s->T2(1) - s->TTEMP(1)) * 0.2 / dt * 86400.0,
              1e-3);
}

struct BuoyancyCase {
  const char* name;
  float first, second;  // parcel excess over the environment on the two steps, K
  float window_mean;    // BUOYBAR after the means are formed
  float section_mean;   // BTIME of the sample over the same two steps
};

// The case as failure messages show it.
void PrintTo(const BuoyancyCase& c, std::ostream* os) { *os << c.name; }

class BuoyancyMeans : public ::testing::TestWithParam<BuoyancyCase> {};

TEST_P(BuoyancyMeans, FloorOfMinusFourOnlyInTheWindowMean) {
  const BuoyancyCase& c = GetParam();
  const Params prm = params(600.0f, 1200.0f, 1200.0f, 1200.0f);
  auto s = new_column(46);
  auto d = new_diagnostics();
  reset_cvt(*s);
  auto& cvt = convection::cvt;
  const float tv = s->T2(10) * ((1.6077899f * s->R2(10) + 1.0f) - s->R2(10));
  for (float excess : {c.first, c.second}) {
    advance_clock(prm, *s);
    cvt.PARCEL_TV(10) = tv + excess;
    diagnose_step(prm, *s, *d);
  }
  ASSERT_EQ(s->NSAMPLE, 1);
  ASSERT_EQ(s->NAVG, 2);
  normalise_window_means(*s, *d);
  EXPECT_NEAR(d->BUOYBAR(10, 1), c.window_mean, 1e-4);
  EXPECT_NEAR(d->BTIME(1, 10), c.section_mean, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuoyancyMeans,
    ::testing::Values(BuoyancyCase{"Buoyant", 1.0f, 2.0f, 1.5f, 1.5f},
                      BuoyancyCase{"AboveFloor", -3.0f, -4.5f, -3.75f, -3.75f},
                      BuoyancyCase{"BelowFloor", -5.0f, -6.0f, -4.0f, -5.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoistStaticCase {
  const char* name;
  float r2, rs;
  bool capped;
};

// The case as failure messages show it.
void PrintTo(const MoistStaticCase& c, std::ostream* os) { *os << c.name; }

class MoistStaticEnergy : public ::testing::TestWithParam<MoistStaticCase> {};

TEST_P(MoistStaticEnergy, MeanIsCappedByTheSaturatedMean) {
  const MoistStaticCase& c = GetParam();
  const Params prm = params(600.0f, 1.0e6f, 600.0f, 600.0f);
  auto s = new_column(46);
  auto d = new_diagnostics();
  reset_cvt(*s);
  s->R2(4) = c.r2;
  s->RS(4) = c.rs;
  advance_clock(prm, *s);
  diagnose_step(prm, *s, *d);
  normalise_window_means(*s, *d);
  if (c.capped) {
    EXPECT_EQ(d->HBAR(4, 1), d->HBAR(4, 2));
  } else {
    EXPECT_LT(d->HBAR(4, 1), d->HBAR(4, 2));
  }
  // h* / cp differs from h / cp by the latent heat of the humidity deficit.
  const float lh = 2501000.0f - 630.0f * (s->T2(4) - 273.15f);
  const float expected_gap = (c.rs - c.r2) * lh / 1005.7f;
  if (!c.capped) {
    EXPECT_NEAR(d->HBAR(4, 2) - d->HBAR(4, 1), expected_gap, 2e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoistStaticEnergy,
    ::testing::Values(MoistStaticCase{"Subsaturated", 0.010f, 0.015f, false},
                      MoistStaticCase{"Supersaturated", 0.016f, 0.015f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// In a dry isothermal column at 250 K the mean saturated static energy is
// the geopotential alone, which must follow the hypsometric equation.
TEST(MoistStaticEnergy, GeopotentialIsHydrostatic) {
  const Params prm = params(600.0f, 1.0e6f, 600.0f, 600.0f);
  for (int n : {46, 105}) {
    auto s = new_column(n);
    auto d = new_diagnostics();
    for (int k = 1; k <= n; ++k) {
      s->T2(k) = 250.0f;
      s->R2(k) = 0.0f;
      s->RS(k) = 0.0f;
    }
    reset_cvt(*s);
    advance_clock(prm, *s);
    diagnose_step(prm, *s, *d);
    normalise_window_means(*s, *d);
    EXPECT_EQ(d->HBAR(1, 2), 0.0f);
    // The layer scheme is close to the logarithm where the layers are thin
    // against their pressure: at 100 mb and more.
    for (int k = 2; k <= n && s->P(k) >= 100.0f; ++k) {
      const double gz = 287.04 * 250.0 * std::log(double(s->P(1)) / double(s->P(k)));
      EXPECT_NEAR(d->HBAR(k, 2) * 1005.7 / gz, 1.0, 0.01) << "n=" << n << " k=" << k;
    }
  }
}

TEST(WindowMeans, WindowWithoutStepsGivesNaNAndFloorsBuoyancy) {
  auto s = new_column(46);
  auto d = new_diagnostics();
  s->NAVG = 0;
  s->FTBAR_ADV(10) = 1.0e-6f;  // the advection window is 10 s wider
  normalise_window_means(*s, *d);
  for (int k = 1; k <= s->N; ++k) {
    EXPECT_EQ(d->BUOYBAR(k, 1), -4.0f) << k;
    EXPECT_TRUE(std::isnan(d->RHBAR(k))) << k;
    EXPECT_TRUE(std::isnan(d->HBAR(k, 1))) << k;
    EXPECT_TRUE(std::isnan(d->MBAR(k, 3))) << k;
    EXPECT_TRUE(std::isnan(d->FTBAR(k, 2))) << k;
  }
  EXPECT_EQ(d->FTBAR(10, 4), INFINITY);
  EXPECT_TRUE(std::isnan(d->FTBAR(9, 4)));
}

TEST(WindowMeans, RelativeHumidityMeanIsNotCapped) {
  const Params prm = params(600.0f, 1.0e6f, 1200.0f, 1200.0f);
  auto s = new_column(46);
  auto d = new_diagnostics();
  reset_cvt(*s);
  const float r2[] = {0.02f, -0.01f};
  for (float q : r2) {
    advance_clock(prm, *s);
    s->R2(8) = q;
    s->RS(8) = 0.01f;
    diagnose_step(prm, *s, *d);
  }
  normalise_window_means(*s, *d);
  // 2.0 on the first step, 0 (negative humidity counts as dry) on the second.
  EXPECT_FLOAT_EQ(d->RHBAR(8), 1.0f);
}

// A second run in the same process starts its sums from zero: after the
// start-up reset it gives exactly what a fresh diagnostics object gives.
TEST(WindowMeans, SecondRunAfterResetMatchesAFreshOne) {
  const Params prm = params(600.0f, 1200.0f, 2400.0f, 1800.0f);
  auto run = [&](Diagnostics& d) {
    auto s = new_column(50);
    reset_cvt(*s);
    zero_diagnostic_sums(*s, d);
    for (int step = 1; step <= 4; ++step) {
      advance_clock(prm, *s);
      set_step_fields(*s, static_cast<float>(step));
      diagnose_step(prm, *s, d);
    }
    normalise_window_means(*s, d);
    return s;
  };
  auto fresh = new_diagnostics();
  auto reused = new_diagnostics();
  run(*reused);
  run(*fresh);
  run(*reused);
  for (int k = 1; k <= 50; ++k) {
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(reused->FTBAR(k, c), fresh->FTBAR(k, c)) << k;
    EXPECT_EQ(reused->BUOYBAR(k, 1), fresh->BUOYBAR(k, 1)) << k;
    EXPECT_EQ(reused->HBAR(k, 1), fresh->HBAR(k, 1)) << k;
    EXPECT_EQ(reused->MBAR(k, 3), fresh->MBAR(k, 3)) << k;
    EXPECT_EQ(reused->WATERBAR(k, 2), fresh->WATERBAR(k, 2)) << k;
    EXPECT_EQ(reused->CLQBAR(k), fresh->CLQBAR(k)) << k;
    EXPECT_EQ(reused->THOV(2, k), fresh->THOV(2, k)) << k;
    EXPECT_EQ(reused->BTIME(2, k), fresh->BTIME(2, k)) << k;
  }
}

}  // namespace
}  // namespace ostrel::driver
