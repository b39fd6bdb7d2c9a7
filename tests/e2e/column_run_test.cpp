// Whole runs of the column through start-up and the time loop, in the test
// process, with input files written to a scratch directory: physical checks
// of the surface coupling and of the mixed-layer ocean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/text.h"
#include "convection/cvt.h"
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
  for (std::size_t k = 0; k < rows.size(); ++k) {
    rows[k].p = 1010.0 - 20.0 * static_cast<double>(k);
    rows[k].cooling = rows[k].p > 100.0 ? 1.5 : 0.0;
  }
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
  start_up(params_file, *run.prm, *run.s, *run.d);
}

// A column in which convection cannot start: air colder than 250 K at
// every level (the convection rejects so cold a source parcel). The levels
// below 948 mb, which the convection's dry adjustment always mixes with
// level 1, share one potential temperature (243.15 K) and 0.2 g/kg; above
// them an isothermal layer at -34 C with 0.05 g/kg. Its sea is at -26 C,
// so level 1 stays below 250 K as it warms.
std::vector<SoundingRow> cold_column() {
  std::vector<SoundingRow> rows = column_over_sea(-30.0, 0.2);
  for (SoundingRow& r : rows) {
    if (r.p > 948.0) {
      r.t = 243.15 * std::pow(r.p / 1000.0, 0.28541315) - 273.15;
      r.q = 0.2;
    } else {
      r.t = -34.0;
      r.q = 0.05;
    }
  }
  return rows;
}
constexpr double kColdSea = -26.0;

// Runs steps until the run ends, checking that none of them convects.
int run_without_convection(ModelRun& run, common::OutFile& error_out, int max_steps = 1 << 30) {
  int steps = 0;
  while (steps < max_steps && time_step(*run.prm, *run.s, *run.d, error_out)) {
    ++steps;
    EXPECT_EQ(run.s->CONV_STATUS, 0) << "step " << steps;
    EXPECT_EQ(convection::cvt.TOP_LEVEL, 120) << "step " << steps;
  }
  return steps;
}

TEST(ColumnRun, LowestLevelRelaxesTowardsFixedSea) {
  // Fixed sea 4 K warmer than level 1, no convection, no vertical motion,
  // no radiative cooling.
  ScratchDir dir;
  fs::create_directory("output");
  write_file("params.in", ParamsRecords().flag(4, 'x').real(28, "10.").text());
  write_file("sounding.in", sounding_text(cold_column(), 0.0, kColdSea));
  ModelRun run;
  start(run);
  common::OutFile error_out("output/error.out");
  State& s = *run.s;
  const float sea = s.TS2;
  const float first_gap = sea - 243.15f * std::pow(1012.5f / 1000.0f, 0.28541315f);
  ASSERT_GT(first_gap, 3.0f);
  float gap = first_gap;
  float humidity = s.R2(1);
  for (int day = 1; day <= 10; ++day) {
    ASSERT_EQ(run_without_convection(run, error_out, 288), 288);
    const float new_gap = sea - s.THETA1;
    if (day <= 3) {
      // While the gap is large, it closes day by day and evaporation
      // moistens level 1.
      EXPECT_LT(new_gap, gap) << "day " << day << ": the gap closes";
      EXPECT_GT(new_gap, 0.0f) << "day " << day;
      EXPECT_GT(s.R2(1), humidity) << "day " << day << ": evaporation moistens level 1";
    } else {
      // Near the sea's temperature level 1 settles within a few tenths of a
      // kelvin of it (the convection's dry adjustment keeps mixing it with
      // the levels up to 948 mb).
      EXPECT_LT(std::fabs(new_gap), 0.2f * first_gap) << "day " << day;
    }
    EXPECT_LT(s.R2(1), s.QSAT_SURF) << "day " << day;
    gap = new_gap;
    humidity = s.R2(1);
  }
  EXPECT_EQ(s.TS2, sea) << "the fixed sea keeps its temperature";
  EXPECT_FALSE(time_step(*run.prm, s, *run.d, error_out)) << "the run ends after ten days";
}

TEST(ColumnRun, PrescribedCoolingAppliedAboveTheSurfaceLayer) {
  // One day of prescribed cooling without convection: every level above the
  // layer that the surface heats cools at the prescribed 1.5 K/day, the
  // levels at 95 mb or less keep their temperature.
  ScratchDir dir;
  fs::create_directory("output");
  write_file("params.in", ParamsRecords().flag(4, 'n').real(28, "1.").text());
  write_file("sounding.in", sounding_text(cold_column(), 0.0, kColdSea));
  ModelRun run;
  start(run);
  const Column start_t = run.s->T2;
  common::OutFile error_out("output/error.out");
  EXPECT_EQ(run_without_convection(run, error_out), 288);
  const State& s = *run.s;
  for (int k = 2; k <= s.N; ++k) {
    const float change = s.T2(k) - start_t(k);
    if (s.P(k) >= 900.0f) continue;  // the layer mixed with level 1
    if (s.P(k) > 100.0f) {
      EXPECT_NEAR(change, -1.5f, 0.01f) << "level " << k << " at " << s.P(k) << " mb";
    } else {
      EXPECT_EQ(change, 0.0f) << "level " << k << " at " << s.P(k) << " mb";
    }
  }
}

TEST(ColumnRun, MixedLayerFollowsItsEnergyBudget) {
  // One day with the interactive sea surface (2 m mixed layer). The sea's
  // heat content must change by the radiative input (the column integral
  // of the prescribed cooling, or none) less the sensible and latent heat
  // fluxes into the air, summed over the run.
  const struct {
    const char* what;
    char radint;
    double t1, q1;
    bool cools;  // the budget has one sign throughout
  } cases[] = {
      {"no radiative input, sea warmer and moister than the air: the sea cools", 'x', 24.0, 12.0, true},
      {"prescribed cooling returned to the sea", 'n', 27.5, 22.0, false},
  };
  constexpr double kCapacity = 2.0 * 1000.0 * 2500.0;  // J m-2 K-1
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
    double tendency_sum = 0.0;  // integral of the model's tendency, K
    double energy = 0.0;        // integral of radiation minus surface fluxes, J/m2
    int steps = 0;
    while (time_step(*run.prm, s, *run.d, error_out)) {
      double radiation = 0.0;
      for (int k = 1; k <= s.N; ++k) {
        radiation += 1005.7 * 100.0 / 9.8 * static_cast<double>(s.RCOOL(k)) *
                     static_cast<double>(s.PH(k) - s.PH(k + 1));
      }
      const double net = radiation - static_cast<double>(s.SENSIBLE_FLUX) - static_cast<double>(s.LATENT_FLUX);
      if (c.cools) {
        EXPECT_LT(net, 0.0) << c.what << ", step " << steps + 1;
      }
      energy += net * run.prm->TIME_STEP;
      tendency_sum += static_cast<double>(s.SST_TENDENCY) * run.prm->TIME_STEP;
      ++steps;
    }
    EXPECT_EQ(steps, 288) << c.what;
    const double change = static_cast<double>(s.TS2) - static_cast<double>(sea0);
    const double budget = energy / kCapacity;
    EXPECT_GT(std::fabs(budget), 0.05) << c.what;
    EXPECT_EQ(change > 0.0, budget > 0.0) << c.what << ": change " << change << ", budget " << budget;
    EXPECT_NEAR(change, budget, 0.03 * std::fabs(budget)) << c.what << ": the sea stores what the budget says";
    EXPECT_NEAR(change, tendency_sum, 0.01 * std::fabs(tendency_sum)) << c.what;
    if (c.cools) {
      EXPECT_LT(change, 0.0) << c.what;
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
