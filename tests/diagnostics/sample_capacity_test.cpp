// The sample capacity: a run that would take more samples than the series
// hold is refused before it starts.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/text.h"
#include "diagnostics_test_support.h"

namespace ostrel::driver {
namespace {

using testing::new_column;
using testing::new_diagnostics;

Params run(float time_step, float sample_interval, float start_hour, float run_length) {
  Params p = testing::params(time_step, sample_interval, run_length, 0.0f);
  p.START_HOUR = start_hour;
  return p;
}

struct CapacityCase {
  const char* name;
  Params prm;
  std::int64_t samples;
  bool refused;
};

// The case as failure messages show it.
void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }

class SampleCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(SampleCapacity, CountsTheSamplesAndRefusesMoreThanTheSeriesHold) {
  const CapacityCase& c = GetParam();
  EXPECT_EQ(samples_in_run(c.prm), c.samples);
  if (c.refused) {
    try {
      check_sample_capacity(c.prm);
      ADD_FAILURE() << "run accepted";
    } catch (const common::TextError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find("params.in"), std::string::npos) << msg;
      EXPECT_NE(msg.find("5000"), std::string::npos) << msg;
      if (c.samples != UNBOUNDED_SAMPLES) {
        EXPECT_NE(msg.find(std::to_string(c.samples)), std::string::npos) << msg;
      }
    }
  } else {
    EXPECT_NO_THROW(check_sample_capacity(c.prm));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SampleCapacity,
    ::testing::Values(
        // 20 min steps, 3 h samples: every 9 steps, 720 steps in 10 days.
        CapacityCase{"TenDaysThreeHourly", run(1200.0f, 10800.0f, 0.0f, 864000.0f), 80, false},
        // The run length counts from midnight: a 6 h start leaves 702 steps.
        CapacityCase{"StartHourShortensTheRun", run(1200.0f, 10800.0f, 6.0f, 864000.0f), 78,
                     false},
        CapacityCase{"ExactlyTheCapacity", run(600.0f, 300.0f, 0.0f, 3.0e6f), 5000, false},
        CapacityCase{"OneSampleTooMany", run(600.0f, 300.0f, 0.0f, 3.0006e6f), 5001, true},
        // Hourly samples with a 5 min step over a year.
        CapacityCase{"HourlyForAYear", run(300.0f, 3600.0f, 0.0f, 3.1536e7f), 8760, true},
        CapacityCase{"EndsBeforeTheFirstStep", run(600.0f, 300.0f, 12.0f, 43000.0f), 0, false},
        // A clock that never advances samples forever when the interval is
        // shorter than the margin...
        CapacityCase{"StalledClockSampling", run(0.0f, 0.0f, 0.0f, 86400.0f), UNBOUNDED_SAMPLES,
                     true},
        // ...and never when it is not.
        CapacityCase{"StalledClockNotSampling", run(0.0f, 3600.0f, 0.0f, 86400.0f), 0, false},
        // A step too small to move a clock of 2^24 s.
        CapacityCase{"ClockTooLargeToAdvance", run(0.5f, 0.0f, 4660.1f, 1.0e9f),
                     UNBOUNDED_SAMPLES, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The count is the one the time loop itself arrives at, with its
// single-precision clock, including steps that do not divide the interval
// and clocks whose rounding accumulates.
TEST(SampleCapacity, CountMatchesTheLoopsOwnSampling) {
  const Params cases[] = {
      run(333.33334f, 3600.0f, 0.25f, 864000.0f),
      run(90.0f, 180.0f, -1.0f, 86400.0f),
      run(0.7f, 3600.0f, 0.0f, 259200.0f),
      run(420.0f, 3600.0f, 23.9f, 172800.0f),
  };
  for (const Params& prm : cases) {
    auto s = new_column(46);
    auto d = new_diagnostics();
    testing::reset_cvt(*s);
    s->CLOCK = prm.START_HOUR * 3600.0f;
    for (;;) {
      testing::advance_clock(prm, *s);
      if (s->CLOCK > prm.RUN_LENGTH) break;
      sample(prm, *s, *d);
    }
    EXPECT_EQ(samples_in_run(prm), s->NSAMPLE) << "time step " << prm.TIME_STEP;
    EXPECT_GT(s->NSAMPLE, 0);
  }
}

}  // namespace
}  // namespace ostrel::driver
