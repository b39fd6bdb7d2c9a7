// The potential-intensity iteration on the central pressure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "driver/cape.h"
#include "driver/potential_intensity.h"
#include "tests/potential_intensity/columns.h"

namespace {

using ostrel::driver::cape;
using ostrel::driver::potential_intensity;
using ostrel::driver::State;

struct Result {
  float vpot, ppot, tout;
};

Result run(const State& s, float sst_c) {
  Result r{-1.0f, -1.0f, -1.0f};
  potential_intensity(s, sst_c, r.vpot, r.ppot, r.tout);
  return r;
}

// Tropical column: surface air of 299 K and 17.5 g/kg at 1008 mb; aloft the
// moist adiabat of slightly drier boundary-layer air (16 g/kg), up to a
// tropopause of 197 K near 100 mb.
void tropical(State& s) { pi_test::tropical_column(s, 299.0, 0.0175, 197.0, 60, 0.016); }

constexpr float kSst300 = 300.0f - 273.15f;

TEST(PotentialIntensity, TropicalColumnOverA300KSea) {
  static State s;
  tropical(s);
  const Result r = run(s, kSst300);
  EXPECT_GT(r.vpot, 40.0f);
  EXPECT_LT(r.vpot, 90.0f);
  EXPECT_LT(r.ppot, 980.0f);
  EXPECT_GT(r.ppot, 850.0f);
  EXPECT_GT(r.tout, 190.0f);  // the outflow lies near the tropopause
  EXPECT_LT(r.tout, 210.0f);

  // A warmer sea gives a stronger storm.
  const Result warmer = run(s, kSst300 + 1.0f);
  EXPECT_GT(warmer.vpot, r.vpot + 2.0f);
  EXPECT_LT(warmer.ppot, r.ppot);
}

// One pass of the iteration from a trial pressure, written out from the
// cyclone's energy balance, for checking where the iteration stops.
struct Pass {
  float new_p, ppot_if_converged, vpot, tout;
};

Pass one_pass(const State& s, float sst_c, float trial_p) {
  const float sst_k = sst_c + 273.15f;
  const float es_sst = 6.112f * std::exp((17.67f * sst_c) / (sst_c + 243.5f));
  const float q = s.R2(1);
  float cape_surf = 0.0f, nb = 0.0f;
  std::int32_t st = 0;
  cape(s.T2(1), s.R2(1), s.P(1), s.T2, s.R2, s.P, 120, s.NCONV, 0.0f, cape_surf, nb, st);
  const float start_p = std::min(trial_p, 1000.0f);
  const float r_env = (629.77496f * q) / ((0.622f + q) * start_p - q * 1012.5f);
  float cape_env = 0.0f, nb_env = 0.0f, cape_sat = 0.0f, nb_sat = 0.0f;
  cape(s.T2(1), r_env, start_p, s.T2, s.R2, s.P, 120, s.NCONV, 0.0f, cape_env, nb_env, st);
  const float ratio = sst_k / nb_env;
  const float r_sat = (0.622f * es_sst) / (start_p - es_sst);
  cape(sst_k, r_sat, start_p, s.T2, s.R2, s.P, 120, s.NCONV, 0.0f, cape_sat, nb_sat, st);
  const float e_env = cape_env - cape_surf;
  const float e_sat = cape_sat - cape_env;
  const float tv_air = (s.T2(1) * (1.607717f * q + 1.0f)) / (1.0f + q);
  const float tv_sat = ((1.607717f * r_sat + 1.0f) * sst_k) / (1.0f + r_sat);
  const float rt = ((tv_air + tv_sat) * 0.5f) * 287.04f;
  const float x = std::max(e_env + (0.45f * ratio) * e_sat, 0.0f);
  const float y = std::max(e_env + (0.67499995f * ratio) * e_sat, 0.0f);
  return {1012.5f * std::exp(-(x * (1.0f / rt))), 1012.5f * std::exp(-(y * (1.0f / rt))),
          std::sqrt((ratio * 0.9f) * std::max(e_sat, 0.0f)) * 0.8f, (nb_env + nb_sat) * 0.5f};
}

// The sea-surface temperature (degrees C) at which the first pass from
// trial_p gives new_p = target (bisection; the pressure falls as the sea
// warms).
float sst_for_first_pass(const State& s, float trial_p, float target) {
  float lo = 20.0f;
  float hi = 32.0f;
  for (int i = 0; i < 60; ++i) {
    const float mid = 0.5f * (lo + hi);
    if (one_pass(s, mid, trial_p).new_p > target) lo = mid;
    else hi = mid;
  }
  return 0.5f * (lo + hi);
}

TEST(PotentialIntensity, ConvergesAfterOnePassNear950mb) {
  static State s;
  tropical(s);
  const float sst_c = sst_for_first_pass(s, 950.0f, 950.0f);
  const Pass first = one_pass(s, sst_c, 950.0f);
  ASSERT_LE(std::fabs(first.new_p - 950.0f), 0.2f);
  const Result r = run(s, sst_c);
  EXPECT_EQ(r.ppot, first.ppot_if_converged);
  EXPECT_EQ(r.vpot, first.vpot);
  EXPECT_EQ(r.tout, first.tout);
  EXPECT_LT(r.ppot, 950.0f);  // the final pressure weighs the saturated energy more
}

TEST(PotentialIntensity, TrialPressureAbove1000mbStartsParcelsAt1000mb) {
  // A cool sea under the tropical column: the first pass gives a central
  // pressure between 1000 and 1012.5 mb; every later pass starts its
  // parcels at 1000 mb, so the result is that of a pass from 1000 mb.
  static State s;
  tropical(s);
  const float sst_c = sst_for_first_pass(s, 950.0f, 1006.0f);
  const Pass first = one_pass(s, sst_c, 950.0f);
  ASSERT_GT(first.new_p, 1000.0f);
  ASSERT_LT(first.new_p, 1012.5f);
  const Pass capped = one_pass(s, sst_c, first.new_p);
  EXPECT_EQ(capped.new_p, one_pass(s, sst_c, 1000.0f).new_p);
  ASSERT_GT(capped.new_p, 1000.0f);
  const Result r = run(s, sst_c);
  EXPECT_EQ(r.ppot, capped.ppot_if_converged);
  EXPECT_EQ(r.vpot, capped.vpot);
  EXPECT_EQ(r.tout, capped.tout);
}

TEST(PotentialIntensity, StableColumnGivesNoStorm) {
  // An environment far warmer than any parcel: no CAPE anywhere. The first
  // pass gives 1012.5 mb, the second (from 1000 mb) the same, which is
  // converged; both neutral temperatures are that of level 1.
  static State s;
  tropical(s);
  for (int k = 2; k <= s.N; ++k) s.T2(k) = 330.0f;
  const Result r = run(s, kSst300);
  EXPECT_EQ(r.vpot, 0.0f);
  EXPECT_EQ(r.ppot, 1012.5f);
  EXPECT_EQ(r.tout, s.T2(1));
}

TEST(PotentialIntensity, PressureBelow400mbGivesUp) {
  // A column at 150 K over a sea of 30 C: the level-1 parcels are rejected
  // (below 200 K), the saturated parcel has an enormous CAPE and the first
  // pass falls below 400 mb. The pressure is then 1012.5 mb exactly, while
  // wind and outflow come from that pass.
  static State s;
  tropical(s);
  for (int k = 1; k <= s.N; ++k) {
    s.T2(k) = 150.0f;
    s.R2(k) = 3e-6f;
  }
  const float sst_c = 30.0f;
  const Pass first = one_pass(s, sst_c, 950.0f);
  ASSERT_LT(first.new_p, 400.0f);
  const Result r = run(s, sst_c);
  EXPECT_EQ(r.ppot, 1012.5f);
  EXPECT_EQ(r.vpot, first.vpot);
  EXPECT_EQ(r.tout, first.tout);
  EXPECT_GT(r.vpot, 100.0f);
}

TEST(PotentialIntensity, SeaColderThanTheAirGivesNoWind) {
  // Air saturated at a 5 C sea has less energy than the level-1 air, which
  // is buoyant: the saturated energy is negative and the wind zero.
  static State s;
  tropical(s);
  const Pass first = one_pass(s, 5.0f, 950.0f);
  ASSERT_EQ(first.vpot, 0.0f);
  const Result r = run(s, 5.0f);
  EXPECT_EQ(r.vpot, 0.0f);
  EXPECT_TRUE(std::isfinite(r.ppot));
  EXPECT_LE(r.ppot, 1012.5f);
}

TEST(PotentialIntensity, DryLowestLevel) {
  // Level-1 air below 1e-6 kg/kg: its parcels are rejected (no CAPE, the
  // neutral temperature of level 1); the saturated parcel alone drives the
  // storm.
  static State s;
  tropical(s);
  s.R2(1) = 5e-7f;
  float cape_surf = -1.0f, nb = 0.0f;
  std::int32_t st = -1;
  cape(s.T2(1), s.R2(1), s.P(1), s.T2, s.R2, s.P, 120, s.NCONV, 0.0f, cape_surf, nb, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(cape_surf, 0.0f);
  const Result r = run(s, kSst300);
  EXPECT_TRUE(std::isfinite(r.vpot));
  EXPECT_GT(r.vpot, 0.0f);
  EXPECT_LT(r.ppot, 1012.5f);
  EXPECT_GT(r.tout, 0.5f * s.T2(1));  // the mean of T2(1) and the saturated parcel's
  EXPECT_LT(r.tout, s.T2(1));
}

}  // namespace
