// Output files: byte-exact layouts, the values they carry, what a file keeps
// when it receives no line, and the order in which the files are written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "diagnostics_test_support.h"

namespace ostrel::driver {
namespace {

namespace fs = std::filesystem;
using testing::new_column;
using testing::new_diagnostics;

// Every file of the output phase except error.out, which the time step writes.
const std::vector<std::string> kSectionFiles = {"cldhov.out", "thov.out",  "qhov.out", "rhhov.out",
                                                "mhov.out",   "mdhov.out", "mphov.out"};
const std::vector<std::string> kAllFiles = {
    "sounding.out", "time.out", "profile.out", "plabel.out", "cldhov.out",
    "thov.out",     "qhov.out", "rhhov.out",   "mhov.out",   "mdhov.out",
    "mphov.out",    "lwbar.out", "botbar.out", "buoy.out"};

// Runs each test in a fresh working directory with an empty output/.
class OutputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ostrel-diag-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    fs::create_directory("output");
  }
  void TearDown() override {
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }

  static std::string read(const std::string& name) {
    std::ifstream in("output/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<std::string> lines(const std::string& name) {
    const std::string text = read(name);
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      EXPECT_NE(end, std::string::npos) << name << ": last line without a line feed";
      if (end == std::string::npos) break;
      out.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }
  static void put(const std::string& name, const std::string& text) {
    std::ofstream("output/" + name, std::ios::binary) << text;
  }

  fs::path dir_, old_cwd_;
};

// A line of `length` characters, blank but for the texts at their 1-based
// columns.
std::string layout(std::size_t length, std::initializer_list<std::pair<int, std::string>> fields) {
  std::string line(length, ' ');
  for (const auto& [col, text] : fields) line.replace(static_cast<std::size_t>(col - 1), text.size(), text);
  return line;
}

// A column of n levels with NSAMPLE samples, NAVG window steps and NRAD
// radiation calls, the window sums already accumulated.
struct ModelRun {
  std::unique_ptr<State> s;
  std::unique_ptr<Diagnostics> d;
  Params prm;
};

ModelRun make_run(int n, int samples, int navg, int nrad) {
  ModelRun r{new_column(n), new_diagnostics(), testing::params(600.0f, 3600.0f, 86400.0f, 3600.0f)};
  State& s = *r.s;
  Diagnostics& d = *r.d;
  testing::reset_cvt(s);
  s.NSAMPLE = samples;
  s.NAVG = navg;
  s.NRAD = nrad;
  s.CBMF = 0.0125f;
  s.TS2 = 301.65f;
  s.TOPLW_SUM = 1000.0f;
  s.SOLRAD_SUM = 640.0f;
  const float avg = static_cast<float>(navg);
  for (int k = 1; k <= n; ++k) {
    d.FTBAR(k, 2) = -3.0e-5f * avg;  // a mean cooling of 2.592 K/day
    d.CFRACBAR(k) = 0.25f * avg;
    d.CLQBAR(k) = 1.0e-3f * avg;     // 1 g/kg
    d.RHBAR(k) = 0.5f * avg;
    d.HBAR(k, 1) = d.HBAR(k, 2) = 1005.7f * 100.0f * avg;
    for (int j = 1; j <= samples; ++j) {
      d.THOV(j, k) = 300.0f;
      d.BTIME(j, k) = 1.0f;
    }
  }
  for (int j = 1; j <= samples; ++j) d.GTIME(j) = 0.125f * static_cast<float>(j);
  return r;
}

TEST_F(OutputFiles, SoundingHeadAndRowsInTheirColumns) {
  ModelRun r = make_run(46, 1, 2, 4);
  State& s = *r.s;
  s.P(1) = 1000.0f;
  s.T2(1) = 300.0f;
  s.R2(1) = 0.015625f;
  s.O3(1) = 5.0e-6f;
  s.OMEGA(1) = 0.00125f;
  s.P(2) = 12345.6f;  // too wide for its field
  s.T2(2) = 173.15f;
  write_outputs(r.prm, s, *r.d);

  const auto l = lines("sounding.out");
  ASSERT_EQ(l.size(), 5u + 46u);
  EXPECT_EQ(l[0], layout(61, {{3, "N levels = "}, {15, " 46"}, {28, "CBMF="}, {35, "  12.500"},
                              {48, "SST="}, {55, "28.50"}, {60, " C"}}));
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], layout(67, {{3, "Pressure"}, {14, "Temp."}, {25, "Spec. humid."}, {40, "O3 mr"},
                              {48, "Omega"}, {56, "Rad. cooling"}}));
  EXPECT_EQ(l[3], layout(65, {{5, "(mb)"}, {15, "(C)"}, {28, "(g/kg)"}, {40, "10**-6"},
                              {47, "(mb/hr)"}, {57, "(deg/day)"}}));
  EXPECT_EQ(l[4], layout(67, {{3, "-------"}, {14, "-----"}, {25, "------------"}, {40, "-----"},
                              {48, "-----"}, {56, "------------"}}));
  EXPECT_EQ(l[5], layout(64, {{4, "1000.0"}, {12, "  26.850"}, {25, " 15.625000"}, {39, " 5.000"},
                              {47, "  4.50"}, {58, "  2.592"}}));
  EXPECT_EQ(l[6].substr(3, 6), "******");
  EXPECT_EQ(l[6].substr(11, 8), "-100.000");
  for (std::size_t i = 5; i < l.size(); ++i) EXPECT_EQ(l[i].size(), 64u) << i;
}

TEST_F(OutputFiles, WindowWithoutStepsWritesNaN) {
  ModelRun r = make_run(46, 0, 0, 1);
  write_outputs(r.prm, *r.s, *r.d);
  const auto snd = lines("sounding.out");
  ASSERT_EQ(snd.size(), 51u);
  for (std::size_t i = 5; i < snd.size(); ++i) EXPECT_EQ(snd[i].substr(57), "    NaN") << i;
  const auto prof = lines("profile.out");
  ASSERT_EQ(prof.size(), 46u);
  for (const std::string& row : prof) {
    EXPECT_EQ(row.substr(31, 9), "   -4.000");  // buoyancy floor
    EXPECT_EQ(row.substr(41, 9), "      NaN");  // relative humidity
    EXPECT_EQ(row.substr(161, 10), " NaN      ");  // cloud water, exponent field
  }
}

TEST_F(OutputFiles, SoundingCoolingIsTheNegativeOfTheProfileHeating) {
  ModelRun r = make_run(50, 0, 3, 1);
  for (int k = 1; k <= 50; ++k) r.d->FTBAR(k, 2) = -1.0e-6f * static_cast<float>(k * k);
  write_outputs(r.prm, *r.s, *r.d);
  const auto snd = lines("sounding.out");
  const auto prof = lines("profile.out");
  ASSERT_EQ(prof.size(), 50u);
  for (int k = 1; k <= 50; ++k) {
    const double cooling = std::stod(snd[static_cast<std::size_t>(k + 4)].substr(57, 7));
    const double heating = std::stod(prof[static_cast<std::size_t>(k - 1)].substr(61, 9));
    EXPECT_EQ(cooling, -heating) << k;
    EXPECT_NEAR(cooling, 1.0e-6 * k * k * 86400.0 / 3.0, 1e-3) << k;
  }
}

TEST_F(OutputFiles, TimeSeriesLine) {
  ModelRun r = make_run(46, 2, 1, 1);
  Diagnostics& d = *r.d;
  const float v[13] = {0.5f,   3.25f,   4.5f,    26.5f,   28.5f,  -1.5f, 12.5f,
                       321.5f, 255.25f, NAN,     1.0e6f,  0.25f, 200.75f};
  d.GTIME(2) = v[0];
  d.RAIN_EVAP(2, 1) = v[1];
  d.RAIN_EVAP(2, 2) = v[2];
  d.SST_TS(2, 1) = v[3];
  d.SST_TS(2, 2) = v[4];
  d.TQ(2, 1) = v[5];
  d.TQ(2, 2) = v[6];
  d.SWTOPTIME(2) = v[7];
  d.LWTOPTIME(2) = v[8];
  d.VPOT(2) = v[9];
  d.PPOT(2) = v[10];
  d.GTIMEM(2) = v[11];
  d.TOUT(2) = v[12];
  write_outputs(r.prm, *r.s, d);
  const auto l = lines("time.out");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].size(), 130u);
  EXPECT_EQ(l[1], layout(130, {{2, "    0.500"},   {12, "    3.250"},  {22, "    4.500"},
                               {32, "   26.500"},   {42, "   28.500"},  {52, "   -1.500"},
                               {62, "   12.500"},   {72, "  321.500"},  {82, "  255.250"},
                               {92, "      NaN"},   {102, "*********"}, {112, "    0.250"},
                               {122, "  200.750"}}));
}

TEST_F(OutputFiles, ProfileLine) {
  ModelRun r = make_run(46, 0, 2, 1);
  State& s = *r.s;
  Diagnostics& d = *r.d;
  s.P(3) = 950.0f;
  s.T2(3) = 283.15f;
  s.R2(3) = 0.0078125f;
  // Window sums of two steps; the written means are half of them (x 1000
  // for the mass fluxes and the water, x 86400 for the heating).
  d.BUOYBAR(3, 1) = 3.0f;
  d.RHBAR(3) = 1.5f;
  d.FTBAR(3, 1) = 2.0f / 86400.0f * 2.0f;
  d.FTBAR(3, 2) = -1.0f / 86400.0f * 2.0f;
  d.FTBAR(3, 3) = 0.5f / 86400.0f * 2.0f;
  s.FTBAR_ADV(3) = -0.25f / 86400.0f * 2.0f;
  d.MBAR(3, 1) = 0.07f * 2.0e-3f;
  d.MBAR(3, 2) = -0.031f * 2.0e-3f;
  d.MBAR(3, 3) = -0.125f * 2.0e-3f;
  d.MDET(3, 1) = 0.5f * 2.0e-3f;
  d.MDET(3, 2) = 0.75f * 2.0e-3f;
  d.HBAR(3, 1) = 1005.7f * 80.0f * 2.0f;
  d.HBAR(3, 2) = 1005.7f * 90.0f * 2.0f;
  d.CFRACBAR(3) = 0.375f * 2.0f;
  d.CLQBAR(3) = 0.25f * 2.0e-3f;
  d.WATERBAR(3, 1) = 0.001f * 2.0e-3f;
  d.WATERBAR(3, 2) = -2.5f * 2.0e-3f;
  convection::cvt.PARCEL_T(3) = 290.5f;
  write_outputs(r.prm, s, d);
  const auto l = lines("profile.out");
  ASSERT_EQ(l.size(), 46u);
  for (const std::string& row : l) EXPECT_EQ(row.size(), 201u);
  EXPECT_EQ(l[2], layout(201, {{2, "  950.000"},   {12, "   10.000"},  {22, "    7.812"},
                               {32, "    1.500"},   {42, "    0.750"},  {52, "    2.000"},
                               {62, "   -1.000"},   {72, "    0.500"},  {82, "   -0.250"},
                               {92, "    0.070"},   {102, "   -0.031"}, {112, "   -0.125"},
                               {122, "    0.500"},  {132, "    0.750"}, {142, "   80.000"},
                               {152, "    0.375"},  {162, "  0.25E+00"}, {173, "   -2.500"},
                               {183, "    0.001"},  {193, "  290.500"}}));
}

struct SectionCase {
  int n;
  std::vector<std::size_t> section_lengths;  // lines of one record group
  std::vector<std::size_t> buoy_lengths;
};

// The case as failure messages show it.
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.n << " levels"; }

class SectionLayout : public OutputFiles, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionLayout, RecordGroupsOfFiftyValues) {
  const SectionCase& c = GetParam();
  const int samples = 2;
  ModelRun r = make_run(c.n, samples, 1, 1);
  write_outputs(r.prm, *r.s, *r.d);
  for (const std::string& name : kSectionFiles) {
    const auto l = lines(name);
    ASSERT_EQ(l.size(), samples * c.section_lengths.size()) << name;
    for (std::size_t i = 0; i < l.size(); ++i) {
      EXPECT_EQ(l[i].size(), c.section_lengths[i % c.section_lengths.size()]) << name << " " << i;
    }
  }
  const auto b = lines("buoy.out");
  ASSERT_EQ(b.size(), samples * c.buoy_lengths.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    EXPECT_EQ(b[i].size(), c.buoy_lengths[i % c.buoy_lengths.size()]) << i;
    const bool first = i % c.buoy_lengths.size() == 0;
    // Values of 9 columns separated by one blank; two leading blanks only
    // on the first line of a group.
    const std::string expected_start = first ? "      1.000     1.000" : "    1.000     1.000";
    EXPECT_EQ(b[i].substr(0, expected_start.size()), expected_start) << i;
  }
  const auto t = lines("thov.out");
  EXPECT_EQ(t[0].substr(0, 14), " 300.00 300.00");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SectionLayout,
    ::testing::Values(SectionCase{46, {322}, {461}}, SectionCase{50, {350}, {501}},
                      SectionCase{60, {350, 70}, {501, 99}},
                      SectionCase{105, {350, 350, 35}, {501, 499, 49}}),
    [](const auto& info) { return std::to_string(info.param.n) + "Levels"; });

TEST_F(OutputFiles, SectionValuesAndContinuationLines) {
  ModelRun r = make_run(60, 1, 1, 1);
  Diagnostics& d = *r.d;
  d.CLDHOV(1, 1) = 0.125f;
  d.CLDHOV(1, 51) = 1.0f;
  d.RHHOV(1, 1) = -99.9f;
  d.RHHOV(1, 2) = 100.0f;
  d.MHOV(1, 1) = 1000.0f;  // too wide
  d.BTIME(1, 1) = -1.5f;
  d.BTIME(1, 51) = 2.25f;
  d.BTIME(1, 60) = -12.125f;
  write_outputs(r.prm, *r.s, d);
  const auto cld = lines("cldhov.out");
  ASSERT_EQ(cld.size(), 2u);
  EXPECT_EQ(cld[0].substr(0, 14), " 0.1250 0.0000");
  EXPECT_EQ(cld[1].substr(0, 14), " 1.0000 0.0000");
  EXPECT_EQ(lines("rhhov.out")[0].substr(0, 14), " -99.90 100.00");
  EXPECT_EQ(lines("mhov.out")[0].substr(0, 8), " ****** ");
  const auto b = lines("buoy.out");
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].substr(0, 21), "     -1.500     1.000");
  EXPECT_EQ(b[1].substr(0, 19), "    2.250     1.000");
  EXPECT_EQ(b[1].substr(90), "  -12.125");
}

TEST_F(OutputFiles, RunMeansOfTheRadiation) {
  ModelRun with_calls = make_run(46, 0, 1, 4);
  write_outputs(with_calls.prm, *with_calls.s, *with_calls.d);
  EXPECT_EQ(read("lwbar.out"), "   250.0000    \n");
  EXPECT_EQ(read("botbar.out"), "   160.0000    \n");

  ModelRun without = make_run(46, 0, 1, 0);
  without.s->TOPLW_SUM = 0.0f;
  without.s->SOLRAD_SUM = 0.0f;
  write_outputs(without.prm, *without.s, *without.d);
  EXPECT_EQ(read("lwbar.out"), " NaN           \n");
  EXPECT_EQ(read("botbar.out"), " NaN           \n");
}

TEST_F(OutputFiles, FilesWithoutLinesKeepWhatTheyHeld) {
  for (const std::string& name : kAllFiles) put(name, "old " + name + "\n");
  fs::remove("output/thov.out");  // absent: created empty
  ModelRun r = make_run(46, 0, 1, 1);
  write_outputs(r.prm, *r.s, *r.d);
  const std::vector<std::string> rewritten = {"sounding.out", "profile.out", "lwbar.out",
                                              "botbar.out"};
  for (const std::string& name : kAllFiles) {
    const bool written = std::find(rewritten.begin(), rewritten.end(), name) != rewritten.end();
    if (written) {
      EXPECT_EQ(read(name).find("old"), std::string::npos) << name;
    } else if (name == "thov.out") {
      EXPECT_TRUE(fs::exists("output/thov.out"));
      EXPECT_EQ(read(name), "");
    } else {
      EXPECT_EQ(read(name), "old " + name + "\n") << name;
    }
  }
  // A shorter rewrite leaves nothing of the longer earlier content.
  put("lwbar.out", std::string(200, 'x') + "\n");
  write_outputs(r.prm, *r.s, *r.d);
  EXPECT_EQ(read("lwbar.out").size(), 16u);
}

// The output phase writes every file to a temporary beside it and moves
// them into place only when all are written. A file that cannot be opened
// stops the run there, and every file keeps what it held: none is half
// written, none replaced, no temporary is left.
class WritingOrder : public OutputFiles, public ::testing::WithParamInterface<std::string> {};

TEST_P(WritingOrder, AFileThatCannotBeWrittenLeavesEveryFileAsItWas) {
  const std::string blocked = GetParam();
  for (const std::string& name : kAllFiles) put(name, "old " + name + "\n");
  fs::remove("output/" + blocked);
  fs::create_directory("output/" + blocked);  // cannot be opened as a file
  ModelRun r = make_run(46, 1, 1, 1);
  try {
    write_outputs(r.prm, *r.s, *r.d);
    ADD_FAILURE() << "no error for " << blocked;
  } catch (const common::TextError& e) {
    EXPECT_NE(std::string(e.what()).find("output/" + blocked), std::string::npos) << e.what();
  }
  std::vector<std::string> present;
  for (const auto& entry : fs::directory_iterator("output")) {
    present.push_back(entry.path().filename().string());
  }
  std::sort(present.begin(), present.end());
  std::vector<std::string> expected = kAllFiles;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(present, expected) << "no temporary is left";
  EXPECT_TRUE(fs::is_directory("output/" + blocked));
  for (const std::string& name : kAllFiles) {
    if (name != blocked) {
      EXPECT_EQ(read(name), "old " + name + "\n") << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachFile, WritingOrder, ::testing::ValuesIn(kAllFiles),
                         [](const auto& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace ostrel::driver
