// Whole runs of the column through start-up and the time loop, in the test
// process, with input files written to a scratch directory: physical checks
// of the surface coupling and of the mixed-layer ocean.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/text.h"
#include "driver/model.h"
#include "driver/time_step.h"
#include "input_files.h"

namespace ostrel::driver {
namespace {

namespace fs = std::filesystem;
using testing::ParamsRecords;
using testing::ScratchDir;
using testing::simple_column;
using testing::sounding_text;
using testing::SoundingRow;
using testing::write_file;

// A column with level 1 at 1010 mb, `t1` C and `q1` g/kg; a sea at `sst` C.
std::vector<SoundingRow> column_over_sea(double t1, double q1) {
  std::vector<SoundingRow> rows = simple_column(50);
  for (std::size_t k = 0; k < rows.size(); ++k) rows[k].p = 1010.0 - 20.0 * static_cast<double>(k);
  rows[0].t = t1;
  rows[0].q = q1;
  return rows;
}

struct ModelRun {
  std::unique_ptr<Params> prm = std::make_unique<Params>();
  std::unique_ptr<State> s = std::make_unique<State>();
  std::unique_ptr<Diagnostics> d = std::make_unique<Diagnostics>();
};

// Starts the model from the files in the current directory.
void start(ModelRun& run) {
  common::InFile params_file("params.in");
  start_up(params_file, *run.prm, *run.s);
}

TEST(ColumnRun, LowestLevelRelaxesTowardsFixedSea) {
  // Fixed sea at 28 C under air at 24 C, no convection, no vertical
  // motion, no radiative cooling.
  ScratchDir dir;
  fs::create_directory("output");
  write_file("params.in", ParamsRecords().flag(4, 'x').real(28, "3.").text());
  write_file("sounding.in", sounding_text(column_over_sea(24.0, 12.0), 0.0, 28.0));
  ModelRun run;
  start(run);
  common::OutFile error_out("output/error.out");
  State& s = *run.s;
  const float sea = s.TS2;
  float gap = sea - s.T2(1);
  float humidity = s.R2(1);
  ASSERT_GT(gap, 3.9f);
  const float first_gap = gap;
  for (int hour = 1; hour <= 72; ++hour) {
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(time_step(*run.prm, s, *run.d, error_out));
    const float new_gap = sea - s.THETA1;
    // The gap closes until single precision no longer resolves the change.
    if (gap > 0.01f) {
      EXPECT_LT(new_gap, gap) << "hour " << hour << ": the gap closes";
      EXPECT_GT(s.R2(1), humidity) << "hour " << hour << ": evaporation moistens level 1";
    }
    EXPECT_LE(new_gap, gap) << "hour " << hour;
    EXPECT_GE(new_gap, 0.0f) << "hour " << hour << ": no overshoot";
    EXPECT_LT(s.R2(1), s.QSAT_SURF) << "hour " << hour;
    gap = new_gap;
    humidity = s.R2(1);
  }
  EXPECT_LT(gap, 0.01f * first_gap) << "after three days";
  EXPECT_EQ(s.TS2, sea) << "the fixed sea keeps its temperature";
  EXPECT_FALSE(time_step(*run.prm, s, *run.d, error_out)) << "the run ends after three days";
}

TEST(ColumnRun, MixedLayerFollowsItsEnergyBudget) {
  const struct {
    const char* what;
    char radint;
    double t1, q1;
    int direction;  // sign of the expected change of the sea temperature
  } cases[] = {
      {"no radiative input, sea warmer and moister than the air: the sea cools", 'x', 24.0, 12.0, -1},
      {"prescribed cooling returned to the sea, air near saturation: the sea warms", 'n', 27.5, 22.0, +1},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    fs::create_directory("output");
    write_file("params.in",
               ParamsRecords().flag(4, c.radint).flag(6, 'y').real(19, "2.").real(28, "1.").text());
    write_file("sounding.in", sounding_text(column_over_sea(c.t1, c.q1), 0.0, 28.0));
    ModelRun run;
    start(run);
    common::OutFile error_out("output/error.out");
    State& s = *run.s;
    const float sea0 = s.TS2;
    double budget = 0.0;  // integral of the tendency, K
    int steps = 0;
    while (time_step(*run.prm, s, *run.d, error_out)) {
      if (steps == 0) {
        EXPECT_EQ(c.direction > 0, s.SST_TENDENCY > 0.0f) << c.what << ": first step";
      }
      budget += static_cast<double>(s.SST_TENDENCY) * run.prm->TIME_STEP;
      ++steps;
    }
    EXPECT_EQ(steps, 288) << c.what;
    const double change = static_cast<double>(s.TS2) - static_cast<double>(sea0);
    EXPECT_EQ(change > 0.0, c.direction > 0) << c.what << ": change " << change;
    EXPECT_GT(std::fabs(change), 0.05) << c.what;
    EXPECT_NEAR(change, budget, 0.02 * std::fabs(budget)) << c.what << ": the sea stores what the budget says";
  }
}

TEST(ColumnRun, PrescribedCoolingOfTheExampleCase) {
  // One day of the example case: without convection or vertical motion the
  // free troposphere cools at the prescribed 1.5 K/day, the levels at 95 mb
  // or less keep their temperature.
  ScratchDir dir;
  fs::create_directory("output");
  fs::copy_file(fs::path(OSTREL_EXAMPLES) / "tropical" / "sounding.in", "sounding.in");
  std::string params = testing::read_file(fs::path(OSTREL_EXAMPLES) / "tropical" / "params.in");
  const std::string four_days = "     4.0000\nAveraging";
  params.replace(params.find(four_days), four_days.size(), "     1.0000\nAveraging");
  write_file("params.in", params);
  ModelRun run;
  start(run);
  const Column start_t = run.s->T2;
  common::OutFile error_out("output/error.out");
  int steps = 0;
  while (time_step(*run.prm, *run.s, *run.d, error_out)) ++steps;
  EXPECT_EQ(steps, 288);
  const State& s = *run.s;
  for (int k = 5; k <= s.N; ++k) {
    const float change = s.T2(k) - start_t(k);
    if (s.P(k) >= 200.0f) {
      EXPECT_NEAR(change, -1.5f, 0.01f) << "level " << k << " at " << s.P(k) << " mb";
    } else if (s.P(k) <= 95.0f) {
      EXPECT_EQ(change, 0.0f) << "level " << k << " at " << s.P(k) << " mb";
    }
  }
}

TEST(ColumnRun, RestartReadsTheFinalSounding) {
  ScratchDir dir;
  fs::create_directory("output");
  write_file("sounding.in", sounding_text(column_over_sea(24.0, 12.0), 1.0, 28.0));
  write_file("output/sounding.out", sounding_text(column_over_sea(25.5, 14.0), 2.5, 29.25));
  const struct {
    char restart;
    float cbmf, sst_c, t1_c;
  } cases[] = {{'n', 0.001f, 28.0f, 24.0f}, {'y', 0.0025f, 29.25f, 25.5f}, {'Y', 0.0025f, 29.25f, 25.5f}};
  for (const auto& c : cases) {
    write_file("params.in", ParamsRecords().flag(3, c.restart).text());
    ModelRun run;
    start(run);
    EXPECT_EQ(run.s->CBMF, 0.001f * (c.cbmf * 1000.0f)) << c.restart;
    EXPECT_EQ(run.s->TS2, c.sst_c + 273.15f) << c.restart;
    EXPECT_EQ(run.s->T1(1), c.t1_c + 273.15f) << c.restart;
  }
}

TEST(ColumnRun, PrescribedCloudsReachTheRadiationCopies) {
  ScratchDir dir;
  fs::create_directory("output");
  write_file("sounding.in", sounding_text(column_over_sea(24.0, 12.0), 0.0, 28.0));
  std::string profile;
  for (int k = 1; k <= 50; ++k) {
    std::string row(151, ' ');
    row += k == 10 ? "    0.400" : "    0.000";
    row += k == 10 ? "   0.20E-01" : "   0.00E+00";
    profile += row + "\n";
  }
  write_file("output/profile.out", profile);
  write_file("params.in", ParamsRecords().flag(5, 'N').text());
  ModelRun run;
  start(run);
  common::OutFile error_out("output/error.out");
  ASSERT_TRUE(time_step(*run.prm, *run.s, *run.d, error_out));
  EXPECT_EQ(run.s->CLDF(10), 0.4f);
  EXPECT_EQ(run.s->CLDQ(10), 0.001f * 0.02f);
  EXPECT_EQ(run.s->CLDFRAD(10), 0.4f);
  EXPECT_EQ(run.s->CLDQRAD(10), 0.001f * 0.02f);
  EXPECT_EQ(run.s->CLDF(11), 0.0f);
}

TEST(ColumnRun, CubicProfileImposedAtStartUp) {
  ScratchDir dir;
  fs::create_directory("output");
  std::vector<SoundingRow> rows = column_over_sea(24.0, 12.0);
  for (SoundingRow& r : rows) r.omega = 9.0;
  write_file("sounding.in", sounding_text(rows, 0.0, 28.0));
  write_file("params.in", ParamsRecords().flag(21, 'Y').real(23, "-36.").real(24, "50.").text());
  ModelRun run;
  start(run);
  const State& s = *run.s;
  EXPECT_EQ(s.OMEGA(1), 0.0f);
  for (int k = 2; k <= s.NCONV; ++k) {
    if (s.P(k) < 100.0f) {
      EXPECT_EQ(s.OMEGA(k), 0.0f) << "level " << k << ": above the top pressure (raised to 100 mb)";
    } else {
      EXPECT_LT(s.OMEGA(k), 0.0f) << "level " << k << ": ascent";
    }
  }
  for (int k = s.NCONV + 1; k <= s.N; ++k) EXPECT_EQ(s.OMEGA(k), 9.0f * 2.7777778e-4f) << "level " << k;
}

}  // namespace
}  // namespace ostrel::driver
