// Whole runs of the ostrel binary on the prescribed-cooling example case:
// the files a finished run leaves are read back by the next run (restart
// from the final sounding, prescribed clouds from the mean profile), and a
// run brought to a steady state closes its water and heat budgets in the
// final window.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> out;
  std::istringstream in(read_file(path));
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The number in 1-based columns first..last of a line.
double field(const std::string& line, int first, int last) {
  return std::stod(line.substr(static_cast<std::size_t>(first - 1),
                               static_cast<std::size_t>(last - first + 1)));
}

// A scratch working directory holding the example case and an empty output/.
class ExampleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ostrel-roundtrip-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    fs::create_directory("output");
    const fs::path example = fs::path(OSTREL_EXAMPLES) / "tropical-prescribed-cooling";
    fs::copy_file(example / "params.in", "params.in");
    fs::copy_file(example / "sounding.in", "sounding.in");
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }

  // Replaces the value of the params.in record whose label starts with
  // `label`: a real ends in column 43, a flag stands in column 37.
  static void set_real(const std::string& label, double value) {
    char text[13];
    std::snprintf(text, sizeof text, "%12.4f", value);
    set_record(label, std::string(31, ' ') + text);
  }
  static void set_flag(const std::string& label, char flag) {
    set_record(label, std::string(36, ' ') + flag);
  }
  static void set_record(const std::string& label, const std::string& value_columns) {
    std::vector<std::string> lines = read_lines("params.in");
    bool found = false;
    for (std::string& line : lines) {
      if (line.rfind(label, 0) == 0) {
        line = label + value_columns.substr(label.size());
        found = true;
      }
    }
    ASSERT_TRUE(found) << label;
    std::ofstream out("params.in", std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
  }

  static int run_ostrel() {
    const int rc = std::system("'" OSTREL_BINARY "' > stdout.txt 2> stderr.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  fs::path dir_, old_cwd_;
};

// A restart starts from the final state of the run before it, as written
// with the precision of the sounding's fields.
TEST_F(ExampleRun, RestartReadsTheFinalSoundingBack) {
  set_real("Run length", 0.5);
  set_real("Averaging period", 0.25);
  ASSERT_EQ(run_ostrel(), 0) << read_file("stderr.txt");
  const auto first = read_lines("output/sounding.out");

  // The restart ends before its first step, so it writes its initial state.
  set_flag("Restart", 'y');
  set_real("Run length", 0.0);
  ASSERT_EQ(run_ostrel(), 0) << read_file("stderr.txt");
  const auto second = read_lines("output/sounding.out");

  ASSERT_EQ(first.size(), second.size());
  ASSERT_EQ(first.size(), 5u + 59u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(second[i], first[i]) << "head line " << i + 1;
  struct Field {
    int first, last;
    double unit;  // one unit in the last written decimal
  };
  // Converting to model units and back may move the last digit by one.
  const Field fields[] = {{4, 9, 0.1}, {12, 19, 0.001}, {25, 34, 1e-6}, {39, 44, 0.001},
                          {47, 52, 0.01}};
  for (std::size_t i = 5; i < first.size(); ++i) {
    for (const Field& f : fields) {
      EXPECT_NEAR(field(second[i], f.first, f.last), field(first[i], f.first, f.last), 1.5 * f.unit)
          << "row " << i - 4 << " columns " << f.first << "-" << f.last;
    }
    // No step in the final window: the mean cooling is undefined.
    EXPECT_EQ(second[i].substr(57), "    NaN") << i;
  }
  // The first run's window mean of the prescribed cooling: 1.5 K/day below 200 mb.
  EXPECT_NEAR(field(first[5], 58, 64), 1.5, 1e-3);
}

// Prescribed clouds are the window means of the run that wrote the profile:
// a run on them has the same mean cloud columns.
TEST_F(ExampleRun, PrescribedCloudsReadTheProfileBack) {
  set_real("Run length", 0.5);
  set_real("Averaging period", 0.25);
  ASSERT_EQ(run_ostrel(), 0) << read_file("stderr.txt");
  const auto first = read_lines("output/profile.out");

  set_flag("Interactive clouds", 'n');
  ASSERT_EQ(run_ostrel(), 0) << read_file("stderr.txt");
  const auto second = read_lines("output/profile.out");

  ASSERT_EQ(first.size(), 59u);
  ASSERT_EQ(second.size(), 59u);
  int cloudy = 0;
  for (std::size_t k = 0; k < first.size(); ++k) {
    const double fraction = field(first[k], 152, 160);
    const double water = field(first[k], 162, 171);
    if (fraction > 0.0) ++cloudy;
    EXPECT_NEAR(field(second[k], 152, 160), fraction, 1e-3) << "level " << k + 1;
    EXPECT_NEAR(field(second[k], 162, 171), water, 0.01 * std::fabs(water)) << "level " << k + 1;
  }
  EXPECT_GT(cloudy, 0) << "the first run should have clouds to hand on";
}

// The sample series hold 5000 samples: a run that would take more is refused
// at start-up, before any step, with a message naming the cause.
TEST_F(ExampleRun, RefusesARunWithMoreSamplesThanTheSeriesHold) {
  set_real("Sampling interval", 0.01);  // a sample every 5 min step
  set_real("Run length", 20.0);         // 5760 steps
  EXPECT_NE(run_ostrel(), 0);
  const std::string err = read_file("stderr.txt");
  EXPECT_NE(err.find("5760 samples"), std::string::npos) << err;
  EXPECT_NE(err.find("5000"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists("output/time.out"));

  set_real("Sampling interval", 0.1);  // every 2 steps: 2880 samples
  EXPECT_EQ(run_ostrel(), 0) << read_file("stderr.txt");
  EXPECT_EQ(read_lines("output/time.out").size(), 2880u);
}

// Radiative-convective equilibrium: with prescribed cooling, a fixed sea
// surface and no vertical motion, the column settles into a state in which
// the surface evaporation feeds the precipitation and the convection heats
// the free troposphere as much as the radiation cools it.
TEST_F(ExampleRun, SteadyStateClosesTheWaterAndHeatBudgets) {
  constexpr double run_days = 60.0, window_days = 20.0;
  set_real("Run length", run_days);
  set_real("Averaging period", window_days);
  ASSERT_EQ(run_ostrel(), 0) << read_file("stderr.txt");

  // Precipitation and evaporation of the samples in the final window.
  double rain = 0.0, evaporation = 0.0;
  int samples = 0;
  for (const std::string& line : read_lines("output/time.out")) {
    if (field(line, 2, 10) <= run_days - window_days) continue;
    rain += field(line, 12, 20);
    evaporation += field(line, 22, 30);
    ++samples;
  }
  ASSERT_EQ(samples, static_cast<int>(window_days * 8));  // every 3 hours
  rain /= samples;
  evaporation /= samples;
  EXPECT_GT(rain, 1.0);  // mm/day
  EXPECT_NEAR(rain / evaporation, 1.0, 0.03) << rain << " mm/day of rain, " << evaporation
                                             << " mm/day of evaporation";

  // Heating by convection and condensation against the radiative heating,
  // level by level between 800 and 250 mb.
  int levels = 0;
  for (const std::string& row : read_lines("output/profile.out")) {
    const double p = field(row, 2, 10);
    if (p > 800.0 || p < 250.0) continue;
    const double convective = field(row, 52, 60), radiative = field(row, 62, 70);
    EXPECT_NEAR(radiative, -1.5, 1e-3) << p << " mb";
    EXPECT_NEAR(convective + radiative, 0.0, 0.02) << p << " mb: convection " << convective;
    ++levels;
  }
  EXPECT_GT(levels, 10);
}

}  // namespace
