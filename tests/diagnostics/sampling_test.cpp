// Samples: when they fall, the interval means they store, and the series
// values of the sample step.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "diagnostics_test_support.h"
#include "driver/potential_intensity.h"

namespace ostrel::driver {
namespace {

using testing::advance_clock;
using testing::diagnose_step;
using testing::new_column;
using testing::new_diagnostics;
using testing::params;
using testing::reset_cvt;

constexpr float DAY = 1.1574074e-5f;

struct ScheduleCase {
  const char* name;
  float time_step;        // s
  float sample_interval;  // s
  float start_hour;       // h
  int steps;
  std::vector<int> sample_steps;
};

// The case as failure messages show it.
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class SampleSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(SampleSchedule, SamplesFallEveryMSteps) {
  const ScheduleCase& c = GetParam();
  const Params prm = params(c.time_step, c.sample_interval, 1.0e8f, 0.0f);
  auto s = new_column(46);
  auto d = new_diagnostics();
  reset_cvt(*s);
  s->CLOCK = c.start_hour * 3600.0f;

  std::vector<int> taken;
  std::vector<float> clocks;
  for (int step = 1; step <= c.steps; ++step) {
    advance_clock(prm, *s);
    const int before = s->NSAMPLE;
    diagnose_step(prm, *s, *d);
    if (s->NSAMPLE != before) {
      taken.push_back(step);
      clocks.push_back(s->CLOCK);
      EXPECT_EQ(s->SINCE_SAMPLE, 0.0f);
      EXPECT_EQ(s->STEPS_SINCE_SAMPLE, 0);
    }
  }
  EXPECT_EQ(taken, c.sample_steps);
  ASSERT_EQ(s->NSAMPLE, static_cast<int>(c.sample_steps.size()));
  for (int j = 1; j <= s->NSAMPLE; ++j) {
    const float clock = clocks[static_cast<std::size_t>(j - 1)];
    EXPECT_EQ(d->GTIME(j), clock * DAY);
    EXPECT_EQ(d->GTIMEM(j), (clock - 0.5f * c.sample_interval) * DAY);
    // The middle of the interval lies half the nominal interval before the
    // sample, whatever the step count of the interval.
    EXPECT_NEAR((d->GTIME(j) - d->GTIMEM(j)) * 86400.0, 0.5 * c.sample_interval, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, SampleSchedule,
    ::testing::Values(
        ScheduleCase{"EveryStep", 600.0f, 360.0f, 0.0f, 5, {1, 2, 3, 4, 5}},
        ScheduleCase{"Step420Hourly", 420.0f, 3600.0f, 0.0f, 27, {9, 18, 27}},
        ScheduleCase{"Step20MinThreeHoursFromSix", 1200.0f, 10800.0f, 6.0f, 20, {9, 18}},
        ScheduleCase{"LengthEqualToThresholdIsNotEnough", 300.0f, 3610.0f, 0.0f, 26, {13, 26}},
        ScheduleCase{"LengthJustAboveThreshold", 300.0f, 3609.0f, 0.0f, 26, {12, 24}}),
    [](const auto& info) { return std::string(info.param.name); });

// Interval means: each row of a section is the mean of the steps since the
// previous sample, and the sums start again from zero after each sample.
class IntervalMeans : public ::testing::TestWithParam<int> {};

TEST_P(IntervalMeans, RowsAreMeansOfTheirOwnInterval) {
  const int per_sample = GetParam();
  const float dt = 600.0f;
  const Params prm = params(dt, dt * static_cast<float>(per_sample), 1.0e8f, 0.0f);
  const int n = 50;
  auto s = new_column(n);
  auto d = new_diagnostics();
  reset_cvt(*s);
  auto& cvt = convection::cvt;

  const int samples = 3;
  for (int j = 1; j <= samples; ++j) {
    // Expected interval sums, in the order the model adds them.
    std::vector<float> t(n + 1, 0.0f), q(n + 1, 0.0f), up(n + 1, 0.0f), pen(n + 1, 0.0f),
        dd(n + 1, 0.0f), cld(n + 1, 0.0f), b(n + 1, 0.0f);
    float precip = 0.0f;
    for (int i = 1; i <= per_sample; ++i) {
      advance_clock(prm, *s);
      const float phase = static_cast<float>(j * 7 + i);
      for (int k = 1; k <= n; ++k) {
        s->T2(k) = 250.0f + 0.37f * phase + 0.1f * static_cast<float>(k);
        s->R2(k) = 1.0e-3f * (1.0f + 0.01f * phase);
        s->RS(k) = 2.0e-3f;
        s->CLDF(k) = 0.01f * static_cast<float>((k + i) % 7);
        cvt.UP_MASS_FLUX(k) = 0.003f * phase;
        cvt.PEN_MASS_FLUX(k) = 0.001f * phase;
        cvt.DD_MASS_FLUX(k) = 0.002f * phase;
        cvt.PARCEL_TV(k) = s->T2(k) + 0.5f * phase;
        t[k] += s->T2(k);
        q[k] += 1000.0f * s->R2(k);
        up[k] += cvt.UP_MASS_FLUX(k);
        pen[k] += -cvt.PEN_MASS_FLUX(k);
        dd[k] += -cvt.DD_MASS_FLUX(k);
        cld[k] += s->CLDF(k);
        b[k] += cvt.PARCEL_TV(k) - s->T2(k) * ((1.6077899f * s->R2(k) + 1.0f) - s->R2(k));
      }
      s->PRECIP = 2.0f * phase;
      precip += s->PRECIP;
      diagnose_step(prm, *s, *d);
      EXPECT_EQ(s->NSAMPLE, i == per_sample ? j : j - 1);
    }
    const float r = 1.0f / static_cast<float>(per_sample);
    for (int k = 1; k <= n; ++k) {
      EXPECT_EQ(d->THOV(j, k), t[k] * r) << "k=" << k;
      EXPECT_EQ(d->QHOV(j, k), q[k] * r) << "k=" << k;
      EXPECT_EQ(d->MHOV(j, k), up[k] * (100.0f * r)) << "k=" << k;
      EXPECT_EQ(d->MDHOV(j, k), pen[k] * (100.0f * r)) << "k=" << k;
      EXPECT_EQ(d->MPHOV(j, k), dd[k] * (100.0f * r)) << "k=" << k;
      EXPECT_EQ(d->CLDHOV(j, k), cld[k] * r) << "k=" << k;
      EXPECT_EQ(d->BTIME(j, k), b[k] * r) << "k=" << k;
    }
    EXPECT_EQ(d->RAIN_EVAP(j, 1), precip * r);
    EXPECT_EQ(s->PRECIP_SUM, 0.0f);
    if (per_sample == 1) {
      // A sample every step: the means are the step's own values.
      EXPECT_EQ(d->THOV(j, 7), s->T2(7));
      EXPECT_EQ(d->MHOV(j, 7), 100.0f * cvt.UP_MASS_FLUX(7));
    }
  }
  // Nothing is written beyond the column.
  EXPECT_EQ(d->THOV(1, n + 1), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(StepsPerSample, IntervalMeans, ::testing::Values(1, 3),
                         [](const auto& info) { return std::to_string(info.param); });

struct HumidityCase {
  const char* name;
  float r2, rs;
  float rh_percent;  // the stored interval mean
};

// The case as failure messages show it.
void PrintTo(const HumidityCase& c, std::ostream* os) { *os << c.name; }

class RelativeHumiditySection : public ::testing::TestWithParam<HumidityCase> {};

TEST_P(RelativeHumiditySection, ClippedToTheRangeOfPerCent) {
  const HumidityCase& c = GetParam();
  const Params prm = params(600.0f, 300.0f, 1.0e8f, 0.0f);
  auto s = new_column(46);
  auto d = new_diagnostics();
  reset_cvt(*s);
  s->R2(3) = c.r2;
  s->RS(3) = c.rs;
  advance_clock(prm, *s);
  diagnose_step(prm, *s, *d);
  ASSERT_EQ(s->NSAMPLE, 1);
  EXPECT_FLOAT_EQ(d->RHHOV(1, 3), c.rh_percent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RelativeHumiditySection,
    ::testing::Values(HumidityCase{"Subsaturated", 0.005f, 0.010f, 50.0f},
                      HumidityCase{"Supersaturated", 0.015f, 0.010f, 100.0f},
                      HumidityCase{"NegativeHumidity", -0.020f, 0.010f, -99.9f},
                      HumidityCase{"SaturationFloored", 5.0e-7f, 0.0f, 50.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampleSeries, StoreTheSampleStepsValues) {
  const Params prm = params(600.0f, 3600.0f, 1.0e8f, 0.0f);
  auto s = new_column(46);
  auto d = new_diagnostics();
  reset_cvt(*s);
  s->T2(21) = 300.0f;
  s->R2(21) = 0.0125f;
  s->THETA1 = 300.0f;
  s->TS1 = 302.0f;
  s->TS2 = 303.0f;
  s->RHO_SURF = 0.0116f;
  s->Q_EXCHANGE = 0.05f;
  s->TOPSW = 321.5f;
  s->TOPLW = 255.25f;
  for (int i = 0; i < 6; ++i) {
    advance_clock(prm, *s);
    diagnose_step(prm, *s, *d);
  }
  ASSERT_EQ(s->NSAMPLE, 1);
  EXPECT_EQ(d->TQ(1, 1), 27.0f);  // 273.0 here, not 273.15
  EXPECT_EQ(d->TQ(1, 2), 12.5f);
  EXPECT_EQ(d->SST_TS(1, 1), 300.0f - 273.15f);
  EXPECT_EQ(d->SST_TS(1, 2), 302.0f - 273.15f);  // previous level, not TS2
  EXPECT_EQ(d->RAIN_EVAP(1, 2), 0.0116f * 10368.002f * 0.05f);
  EXPECT_NEAR(d->RAIN_EVAP(1, 2), 6.01344, 1e-4);  // mm/day
  EXPECT_EQ(d->SWTOPTIME(1), 321.5f);
  EXPECT_EQ(d->LWTOPTIME(1), 255.25f);
  EXPECT_FLOAT_EQ(d->GTIME(1), 3600.0f / 86400.0f);
  EXPECT_FLOAT_EQ(d->GTIMEM(1), 1800.0f / 86400.0f);
}

// The potential intensity of a sample is stored beside the sample's other
// series, computed from its own sea-surface temperature.
TEST(SampleSeries, PotentialIntensityAtTheSampleIndex) {
  const Params prm = params(600.0f, 300.0f, 1.0e8f, 0.0f);
  auto s = new_column(60);
  auto d = new_diagnostics();
  reset_cvt(*s);
  const float sea[] = {300.15f, 303.15f};
  for (float ts1 : sea) {
    s->TS1 = ts1;
    advance_clock(prm, *s);
    diagnose_step(prm, *s, *d);
  }
  ASSERT_EQ(s->NSAMPLE, 2);
  for (int j = 1; j <= 2; ++j) {
    float vpot = 0.0f, ppot = 0.0f, tout = 0.0f;
    potential_intensity(*s, d->SST_TS(j, 2), vpot, ppot, tout);
    EXPECT_EQ(d->VPOT(j), vpot) << j;
    EXPECT_EQ(d->PPOT(j), ppot) << j;
    EXPECT_EQ(d->TOUT(j), tout) << j;
  }
  // A warmer sea gives a stronger storm.
  EXPECT_GT(d->VPOT(2), d->VPOT(1));
  EXPECT_LT(d->PPOT(2), d->PPOT(1));
}

}  // namespace
}  // namespace ostrel::driver
