#include "driver/time_step.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "driver/humidity_relaxation.h"
#include "driver/input_record.h"
#include "driver/leapfrog.h"
#include "driver/radiation_step.h"
#include "driver/sounding.h"
#include "input_files.h"

namespace ostrel::driver {
namespace {

// A column of n levels from 1000 mb up in steps of `dp`, temperature and
// humidity equal on both time levels, with the pressures and ozone the
// radiation reads.
std::unique_ptr<State> column(int n, float dp = 20.0f) {
  auto s = std::make_unique<State>();
  s->N = n;
  s->NCONV = n - 5;
  for (int k = 1; k <= n; ++k) {
    s->P(k) = 1000.0f - dp * static_cast<float>(k - 1);
    s->T1(k) = s->T2(k) = 290.0f;
    s->R1(k) = s->R2(k) = 0.01f;
    s->O3(k) = 1.0e-7f;
  }
  half_levels(n, s->P, s->PH);
  for (int k = 1; k <= n + 1; ++k) s->PAPRS(k) = 100.0f * s->PH(k);
  for (int k = 1; k <= n; ++k) s->PPLAY(k) = 100.0f * s->P(k);
  s->TS1 = s->TS2 = 300.0f;
  return s;
}

TEST(LoopControl, ClockCountersAndExit) {
  Params prm;
  prm.TIME_STEP = 300.0f;
  prm.RUN_LENGTH = 86400.0f;
  auto s = column(50);
  s->CLOCK = 0.0f;
  int steps = 0;
  while (advance_clock(prm, *s)) ++steps;
  EXPECT_EQ(steps, 288) << "the last step's clock equals the run length";
  EXPECT_EQ(s->STEP, 289) << "the counters of the exit test are advanced too";
  EXPECT_EQ(s->CLOCK, 86700.0f);
  EXPECT_EQ(s->SINCE_RAD, 289.0f * 300.0f);
  EXPECT_EQ(s->SINCE_SAMPLE, 289.0f * 300.0f);
  EXPECT_EQ(s->STEPS_SINCE_SAMPLE, 289);
}

TEST(LoopControl, RunLengthCountsFromMidnight) {
  const struct {
    const char* what;
    float start_hour, run_days;
    int want_steps;
  } cases[] = {
      {"start at 6 h, run to the end of the day", 6.0f, 1.0f, 216},
      {"run shorter than the first step", 6.0f, 0.25f, 0},
      {"run ends within the first step", 0.0f, 0.003f, 0},
      {"exactly one step", 0.0f, 300.0f / 86400.0f, 1},
  };
  for (const auto& c : cases) {
    Params prm;
    prm.TIME_STEP = 300.0f;
    prm.RUN_LENGTH = c.run_days * 86400.0f;
    auto s = column(50);
    s->CLOCK = c.start_hour * 3600.0f;
    int steps = 0;
    while (advance_clock(prm, *s)) ++steps;
    EXPECT_EQ(steps, c.want_steps) << c.what;
  }
}

TEST(LoopControl, ClockThatCannotAdvanceIsRefused) {
  const struct {
    const char* what;
    float time_step, clock, run_length;
    bool refused;
  } cases[] = {
      {"step below half the clock's resolution", 1.0e-4f, 86400.0f, 172800.0f, true},
      {"step of half the resolution at an even clock", 0.00390625f, 86400.0f, 172800.0f, true},
      {"small step the clock still resolves", 0.01f, 86400.0f, 172800.0f, false},
      {"stalled clock already past the run's end", 1.0e-4f, 86400.0f, 80000.0f, false},
  };
  for (const auto& c : cases) {
    Params prm;
    prm.TIME_STEP = c.time_step;
    prm.RUN_LENGTH = c.run_length;
    auto s = column(50);
    s->CLOCK = c.clock;
    if (c.refused) {
      EXPECT_THROW(advance_clock(prm, *s), InputError) << c.what;
      EXPECT_EQ(s->STEP, 0) << c.what;
    } else {
      EXPECT_NO_THROW(advance_clock(prm, *s)) << c.what;
    }
  }
}

TEST(LoopControl, RunShorterThanFirstStepLeavesTheColumn) {
  Params prm;
  prm.TIME_STEP = 300.0f;
  prm.RUN_LENGTH = 100.0f;
  prm.RADINT = 'n';
  auto s = column(50);
  for (int k = 1; k <= 50; ++k) s->RCOOL(k) = 1.0e-5f;
  const State before = *s;
  auto d = std::make_unique<Diagnostics>();
  testing::ScratchDir dir;
  std::filesystem::create_directory("output");
  common::OutFile error_out("output/error.out");
  EXPECT_FALSE(time_step(prm, *s, *d, error_out));
  EXPECT_EQ(s->STEP, 1) << "only the loop control ran";
  for (int k = 1; k <= 50; ++k) {
    EXPECT_EQ(s->T2(k), before.T2(k));
    EXPECT_EQ(s->R2(k), before.R2(k));
  }
}

struct RadiationCase {
  const char* what;
  float start_hour, time_step, rad_interval;
  char radint;
  std::vector<int> first_calls;  // steps of the first radiation calls
};

TEST(RadiationDue, FirstCallsAndInterval) {
  const RadiationCase cases[] = {
      {"midnight start: step 1, then every 36 steps", 0.0f, 300.0f, 10800.0f, 'y', {1, 37, 73, 109}},
      {"start at 6 h: first call when 3 h have passed", 6.0f, 1200.0f, 10800.0f, 'y', {9, 18, 27, 36}},
      {"interval within 10 s of the step: every step", 0.0f, 300.0f, 305.0f, 'y', {1, 2, 3, 4}},
      {"interval of a step plus 10 s: every second step", 0.0f, 300.0f, 310.0f, 'y', {1, 3, 5, 7}},
      {"start half a step after midnight: first call after 3 h", 150.0f / 3600.0f, 300.0f, 10800.0f, 'y',
       {36, 72, 108, 144}},
      {"prescribed cooling: never", 0.0f, 300.0f, 10800.0f, 'n', {}},
      {"another letter: never", 0.0f, 300.0f, 10800.0f, 'x', {}},
  };
  for (const RadiationCase& c : cases) {
    Params prm;
    prm.TIME_STEP = c.time_step;
    prm.RAD_INTERVAL = c.rad_interval;
    prm.RUN_LENGTH = 1.0e7f;
    prm.RADINT = c.radint;
    prm.RADINT_ON = c.radint != 'n';
    auto s = column(50);
    s->CLOCK = c.start_hour * 3600.0f;
    std::vector<int> calls;
    for (int step = 1; step <= 200; ++step) {
      ASSERT_TRUE(advance_clock(prm, *s));
      if (radiation_due(prm, *s)) {
        radiation_step(prm, *s);
        calls.push_back(s->STEP);
      }
    }
    EXPECT_EQ(s->NRAD, static_cast<int>(calls.size())) << c.what;
    if (calls.size() > c.first_calls.size()) calls.resize(c.first_calls.size());
    EXPECT_EQ(calls, c.first_calls) << c.what;
  }
}

TEST(RadiationStep, AlbedoWaterVapourSumsAndCooling) {
  auto s = column(50);
  s->CLDF(3) = 0.5f;
  s->CLDQ(3) = 0.004f;   // grid-mean cloud water 0.002
  s->CLDF(4) = 1.0f;
  s->CLDQ(4) = 0.02f;    // more than the humidity: vapour 0
  s->CLDF(5) = 1.0f;
  s->CLDQ(5) = -0.001f;  // never above R2
  s->SINCE_RAD = 999.0f;
  s->RLON = 3.0f;
  float toplw_sum = 0.0f, solrad_sum = 0.0f;
  for (const char calb : {'y', 'n', ' '}) {
    Params prm;
    prm.CALB = calb;
    prm.FIXED_ALBEDO = 0.3f;
    prm.START_HOUR = 12.0f;   // sun at noon
    prm.DAY_OF_YEAR = 196;
    prm.SOLAR_CONSTANT = 1360.0f;
    prm.CO2_PPMV = 400.0f;
    radiation_step(prm, *s);
    if (calb == 'n') {
      EXPECT_EQ(s->ALBSOL, 0.3f);
    } else {
      EXPECT_GT(s->ALBSOL, 0.04f) << "ocean albedo of a high sun, switch '" << calb << "'";
      EXPECT_LT(s->ALBSOL, 0.1f) << "ocean albedo of a high sun, switch '" << calb << "'";
    }
    EXPECT_GT(s->RMU0, 0.5f);
    toplw_sum = toplw_sum + s->TOPLW;
    solrad_sum = solrad_sum + s->SOLSW;
    solrad_sum = solrad_sum + s->SOLLW;
  }
  EXPECT_EQ(s->SINCE_RAD, 0.0f);
  EXPECT_EQ(s->RLON, 0.0f);
  EXPECT_EQ(s->RV2(1), 0.01f);
  EXPECT_EQ(s->RV2(3), 0.01f - 0.002f);
  EXPECT_EQ(s->RV2(4), 0.0f);
  EXPECT_EQ(s->RV2(5), 0.01f);
  EXPECT_EQ(s->NRAD, 3);
  EXPECT_EQ(s->TOPLW_SUM, toplw_sum);
  EXPECT_EQ(s->SOLRAD_SUM, solrad_sum);
  Column want;
  net_radiative_cooling(s->N, s->R2, s->HEAT, s->COOL, want);
  for (int k = 1; k <= s->N; ++k) EXPECT_EQ(s->RCOTN(k), want(k)) << "level " << k;
  for (int k = 47; k <= s->N; ++k) EXPECT_EQ(s->RCOTN(k), 0.0f) << "level " << k;
}

// A value that is not a number drops out of the bounds of the water vapour:
// a NaN cloud term leaves the humidity, a NaN humidity leaves 0.
TEST(RadiationStep, WaterVapourDropsANaN) {
  auto s = column(50);
  s->CLDF(2) = 0.5f;
  s->CLDQ(2) = std::numeric_limits<float>::quiet_NaN();
  s->R2(3) = std::numeric_limits<float>::quiet_NaN();
  Params prm;
  prm.START_HOUR = 12.0f;
  prm.DAY_OF_YEAR = 196;
  prm.SOLAR_CONSTANT = 1360.0f;
  prm.CO2_PPMV = 400.0f;
  radiation_step(prm, *s);
  EXPECT_EQ(s->RV2(1), 0.01f);
  EXPECT_EQ(s->RV2(2), 0.01f);
  EXPECT_EQ(s->RV2(3), 0.0f);
  EXPECT_EQ(s->RV2(4), 0.01f);
}

TEST(NetRadiativeCooling, RatesInKelvinPerSecond) {
  Column R2, HEAT, COOL, RCOTN;
  const int N = 50;
  for (int k = 1; k <= 46; ++k) {
    HEAT(k) = 1.0f;
    COOL(k) = 3.0f;
  }
  R2(1) = 0.0f;
  R2(2) = 0.02f;
  net_radiative_cooling(N, R2, HEAT, COOL, RCOTN);
  // 2 K/day of net cooling, rescaled by 1004.709 / cp(q) and 9.8 / 9.80665.
  EXPECT_NEAR(RCOTN(1), 2.0f / 86400.0f * 1004.709f / 1005.7f * 9.8f / 9.80665f, 1e-11f);
  const float cp2 = 0.98f * 1005.7f + 0.02f * 1870.0f;
  EXPECT_NEAR(RCOTN(2), 2.0f / 86400.0f * 1004.709f / cp2 * 9.8f / 9.80665f, 1e-11f);
  EXPECT_LT(RCOTN(2), RCOTN(1)) << "moist air has the larger heat capacity";
  for (int k = 47; k <= N; ++k) EXPECT_EQ(RCOTN(k), 0.0f) << "above the radiation column, level " << k;
}

TEST(RadiationModes, CoolingAppliedByMode) {
  const float sounding = 1.5f * 1.1574074e-5f;
  const float computed = 2.0e-5f;
  const struct {
    const char* what;
    char radint;
  } cases[] = {{"interactive", 'y'}, {"prescribed", 'n'}, {"none", 'x'}};
  for (const auto& c : cases) {
    Params prm;
    prm.RADINT = c.radint;
    prm.RADINT_ON = c.radint != 'n';
    auto s = column(60, 16.0f);  // top level at 56 mb
    for (int k = 1; k <= 60; ++k) {
      s->RCOOL(k) = sounding;
      s->RCOTN(k) = c.radint == 'y' && k <= 46 ? computed : 0.0f;
    }
    for (int pass = 0; pass < 2; ++pass) {
      for (int k = 1; k <= 60; ++k) s->FTNET(k) = 0.0f;
      apply_radiation_mode(prm, *s);
      for (int k = 1; k <= 60; ++k) {
        float want_rcool = 0.0f;
        if (c.radint == 'y') want_rcool = k <= 46 ? computed : 0.0f;
        if (c.radint == 'n') want_rcool = s->P(k) > 95.0f ? sounding : 0.0f;
        EXPECT_EQ(s->RCOOL(k), want_rcool) << c.what << ", pass " << pass << ", level " << k;
        EXPECT_EQ(s->FTNET(k), -want_rcool) << c.what << ", pass " << pass << ", level " << k;
        EXPECT_EQ(s->RCOTU(k), s->RCOTN(k));
      }
    }
  }
}

TEST(HumidityRelaxation, LimitLevelAndCloudTop) {
  // 60 levels 16 mb apart: level 48 (248 mb) is the first not above 248 mb,
  // so level 47 (264 mb) is the highest level with more than 248 mb.
  const struct {
    const char* what;
    int top_level;
    int limit;  // 0: nothing relaxed
  } cases[] = {
      {"no cloud top", 120, 0},
      {"cloud top below the limit level", 10, 47},
      {"cloud top above the limit level", 50, 50},
      {"cloud top at the highest level", 60, 0},
  };
  for (const auto& c : cases) {
    auto s = column(60, 16.0f);
    ASSERT_EQ(s->P(48), 248.0f);
    for (int k = 1; k <= 60; ++k) s->R1(k) = 5.0e-6f;
    stratospheric_relaxation(c.top_level, *s);
    for (int k = 1; k <= 60; ++k) {
      if (c.limit == 0 || k <= c.limit) {
        EXPECT_EQ(s->FRNET(k), 0.0f) << c.what << ", level " << k;
      } else {
        const float target = 1.0e-6f * s->P(k) / s->P(c.limit);
        EXPECT_NEAR(s->FRNET(k), (target - 5.0e-6f) * 2.0e-6f, 1e-18f) << c.what << ", level " << k;
        EXPECT_LT(s->FRNET(k), 0.0f) << c.what << ": moister than the target, level " << k;
      }
    }
  }
}

TEST(HumidityRelaxation, NoLevelAbove248MbUsesNconv) {
  auto s = column(50, 10.0f);  // lowest 510 mb: every level has more than 248 mb
  for (int k = 1; k <= 50; ++k) s->R1(k) = 0.0f;
  stratospheric_relaxation(3, *s);
  for (int k = 1; k <= 45; ++k) EXPECT_EQ(s->FRNET(k), 0.0f) << k;
  for (int k = 46; k <= 50; ++k) EXPECT_GT(s->FRNET(k), 0.0f) << k;
}

TEST(Leapfrog, FilterFloorAndStepTop) {
  Params prm;
  prm.TIME_STEP = 300.0f;
  prm.STEP_TOP_PRESSURE = 100.0f;
  auto s = column(60, 16.0f);   // levels 58..60 lie below 100 mb
  for (int k = 1; k <= 60; ++k) {
    s->T1(k) = 289.0f;
    s->FTNET(k) = 1.0e-4f;
    s->FRNET(k) = 1.0e-7f;
  }
  s->R1(2) = -2.0e-5f;      // a filtered value below zero
  s->R2(2) = 1.0e-6f;
  s->FRNET(2) = 0.0f;
  s->R1(3) = 3.0e-6f;
  s->FRNET(3) = 0.0f;
  leapfrog_column(prm, *s);
  EXPECT_EQ(s->T2(1), 289.0f + 600.0f * 1.0e-4f);
  EXPECT_EQ(s->T1(1), 290.0f + 0.3f * ((289.0f + (289.0f + 600.0f * 1.0e-4f)) - 2.0f * 290.0f));
  EXPECT_EQ(s->R2(2), 3.0e-6f) << "new humidity floored";
  EXPECT_EQ(s->R1(2), 1.0e-6f + 0.3f * ((-2.0e-5f + 3.0e-6f) - 2.0f * 1.0e-6f)) << "filter after the floor";
  EXPECT_LT(s->R1(2), 0.0f) << "the filtered previous level is not floored";
  EXPECT_EQ(s->R2(3), 3.0e-6f);
  for (int k = 1; k <= 57; ++k) EXPECT_NE(s->T2(k), 290.0f) << "stepped level " << k;
  for (int k = 58; k <= 60; ++k) {
    EXPECT_EQ(s->T2(k), 290.0f) << "level " << k << " above the step top";
    EXPECT_EQ(s->T1(k), 289.0f);
    EXPECT_EQ(s->R2(k), 0.01f);
  }

  prm.STEP_TOP_PRESSURE = 1001.0f;  // above the lowest level's pressure: nothing moves
  auto still = column(50);
  for (int k = 1; k <= 50; ++k) still->FTNET(k) = 1.0f;
  leapfrog_column(prm, *still);
  for (int k = 1; k <= 50; ++k) EXPECT_EQ(still->T2(k), 290.0f) << k;
}

TEST(Leapfrog, NewHumidityThatIsNotANumberIsFloored) {
  Params prm;
  prm.TIME_STEP = 300.0f;
  auto s = column(50);
  s->FRNET(2) = std::numeric_limits<float>::quiet_NaN();
  leapfrog_column(prm, *s);
  EXPECT_EQ(s->R2(2), HUMIDITY_FLOOR);
  EXPECT_EQ(s->R1(2), 0.01f + ASSELIN * ((0.01f + HUMIDITY_FLOOR) - 2.0f * 0.01f)) << "filter after the floor";
  EXPECT_EQ(s->R2(1), 0.01f);
  EXPECT_EQ(s->T2(2), 290.0f);
}

TEST(Leapfrog, SeaSurface) {
  Params prm;
  prm.TIME_STEP = 300.0f;
  auto s = column(50);
  s->TS1 = 301.0f;
  s->TS2 = 301.2f;
  s->SST_TENDENCY = 1.0e-5f;
  leapfrog_sst(prm, *s);
  const float ts_new = 301.0f + 600.0f * 1.0e-5f;
  EXPECT_EQ(s->TS2, ts_new);
  EXPECT_EQ(s->TS1, 301.2f + 0.3f * ((301.0f + ts_new) - 2.0f * 301.2f));
}

TEST(CflLine, LayoutAndOverflow) {
  EXPECT_EQ(cfl_line(7), "     CFL condition violated at time step        7");
  EXPECT_EQ(cfl_line(7).size(), 49u);
  EXPECT_EQ(cfl_line(12345678), "     CFL condition violated at time step 12345678");
  EXPECT_EQ(cfl_line(123456789), "     CFL condition violated at time step ********");
}

}  // namespace
}  // namespace ostrel::driver
