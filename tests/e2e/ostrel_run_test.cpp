// The ostrel binary run in a scratch directory with real input files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "input_files.h"
#include "ostrel_binary.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

TEST(OstrelRun, ExampleCasesRunToTheEnd) {
  for (const char* name :
       {"tropical", "tropical-mixed-layer", "tropical-prescribed-cooling", "tropical-subsidence"}) {
    ScratchDir dir;
    copy_example(name, dir.path());
    fs::create_directory("output");
    const RunResult r = run_ostrel(dir.path());
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_EQ(r.err, "") << name;
    EXPECT_TRUE(fs::exists("output/error.out")) << name;
    EXPECT_EQ(fs::file_size("output/error.out"), 0u) << name << ": no CFL violation";
    EXPECT_TRUE(fs::exists("output/plabel.out")) << name;
    for (const char* file : {"sounding.out", "profile.out", "time.out", "cldhov.out", "thov.out", "qhov.out",
                             "rhhov.out", "mhov.out", "mdhov.out", "mphov.out", "buoy.out", "lwbar.out",
                             "botbar.out"}) {
      const fs::path path = fs::path("output") / file;
      EXPECT_TRUE(fs::exists(path) && fs::file_size(path) > 0) << name << ": " << file;
    }
  }
}

TEST(OstrelRun, InteractiveRadiationRunsToTheEnd) {
  const std::string radiation = "Radiation (y/n/other)               ";
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edits;
  } cases[] = {
      {"sun following the clock", {{radiation + "n", radiation + "Y"}}},
      {"annual-mean insolation",
       {{radiation + "n", radiation + "y"},
        {"Annual-mean insolation              n", "Annual-mean insolation              Y"}}},
      {"daily-mean insolation, fixed albedo",
       {{radiation + "n", radiation + "y"},
        {"Daily-mean insolation               n", "Daily-mean insolation               y"},
        {"Computed albedo                     y", "Computed albedo                     n"}}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    copy_example("tropical-prescribed-cooling", dir.path());
    std::string params = read_file("params.in");
    for (const auto& [from, to] : c.edits) {
      const std::size_t at = params.find(from);
      ASSERT_NE(at, std::string::npos) << c.what << ": " << from;
      params.replace(at, from.size(), to);
    }
    write_file("params.in", params);
    fs::create_directory("output");
    const RunResult r = run_ostrel(dir.path());
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.what;
  }
}

// Output files present before a failing run, each with its own content.
const std::map<std::string, std::string> kExisting = {
    {"output/error.out", "earlier error line\n"},
    {"output/sounding.out", "earlier sounding\n"},
    {"output/profile.out", "earlier profile\n"},
    {"output/time.out", "earlier series\n"},
};

struct FailureCase {
  const char* what;
  std::function<void()> setup;  // runs in the scratch directory after the example is copied
  const char* named;            // must appear in the diagnostic
  bool keep_outputs = true;     // the earlier output files are in place
};

TEST(OstrelRun, FailuresExitNonZeroNameTheFileAndKeepOutputs) {
  const std::string sounding = read_file(fs::path(OSTREL_EXAMPLES) / "tropical" / "sounding.in");
  auto replace_in = [](const char* file, const std::string& from, const std::string& to) {
    std::string text = read_file(file);
    text.replace(text.find(from), from.size(), to);
    write_file(file, text);
  };
  auto first_lines = [](const std::string& text, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) pos = text.find('\n', pos) + 1;
    return text.substr(0, pos);
  };
  const FailureCase cases[] = {
      {"missing params.in", [] { fs::remove("params.in"); }, "params.in"},
      {"missing output directory", [] { fs::remove_all("output"); }, "output/error.out", false},
      {"missing sounding.in", [] { fs::remove("sounding.in"); }, "sounding.in"},
      {"params.in with 30 records",
       [&] { write_file("params.in", first_lines(read_file("params.in"), 30)); }, "params.in"},
      {"params.in with a field that is not a number",
       [&] { replace_in("params.in", "  5.0000\nSurface", "  5.00x0\nSurface"); }, "params.in"},
      {"zero time step", [&] { replace_in("params.in", "     5.0000\nRun", "     0.0000\nRun"); }, "params.in, line 27: "},
      {"negative time step", [&] { replace_in("params.in", "     5.0000\nRun", "    -5.0000\nRun"); }, "params.in, line 27: "},
      {"time step without a decimal point, too small for the clock at 23 h",
       [&] {
         replace_in("params.in", "     5.0000\nRun", "          5\nRun");
         replace_in("params.in", "     0.0000\nSun", "    23.0000\nSun");
       },
       "params.in, line 27: "},
      {"start month 13", [&] { replace_in("params.in", "    7\nStart day", "   13\nStart day"); }, "params.in, line 9: "},
      {"sounding with fewer rows than levels",
       [&] { write_file("sounding.in", first_lines(sounding, 5 + 40)); }, "sounding.in"},
      {"sounding with a field that is not a number",
       [&] { replace_in("sounding.in", "985.0", "985.O"); }, "sounding.in"},
      {"sounding of 45 levels", [&] { replace_in("sounding.in", "N levels =   59", "N levels =   45"); },
       "sounding.in"},
      {"sounding of 106 levels", [&] { replace_in("sounding.in", "N levels =   59", "N levels =  106"); },
       "sounding.in"},
      {"prescribed clouds from a profile of too few records",
       [&] { replace_in("params.in", "Interactive clouds                  y", "Interactive clouds                  N"); },
       "output/profile.out"},
      {"restart from a sounding of one line",
       [&] { replace_in("params.in", "Restart from sounding.out           n", "Restart from sounding.out           Y"); },
       "output/sounding.out"},
  };
  for (const FailureCase& c : cases) {
    ScratchDir dir;
    copy_example("tropical", dir.path());
    fs::create_directory("output");
    for (const auto& [file, text] : kExisting) write_file(file, text);
    c.setup();
    const RunResult r = run_ostrel(dir.path());
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.what << ": " << r.err;
    if (c.keep_outputs) {
      for (const auto& [file, text] : kExisting) EXPECT_EQ(read_file(file), text) << c.what << ": " << file;
    }
  }
}

TEST(OstrelRun, MissingInputFilesOfOptionalPaths) {
  // Prescribed clouds without any profile, and a restart without a final
  // sounding: both stop at start-up naming the file; the restart leaves an
  // empty final sounding where there was none.
  const struct {
    const char* what;
    const char* from;
    const char* to;
    const char* named;
  } cases[] = {
      {"prescribed clouds", "Interactive clouds                  y", "Interactive clouds                  n",
       "output/profile.out"},
      {"restart", "Restart from sounding.out           n", "Restart from sounding.out           y",
       "output/sounding.out"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    copy_example("tropical", dir.path());
    fs::create_directory("output");
    std::string params = read_file("params.in");
    params.replace(params.find(c.from), std::string(c.from).size(), c.to);
    write_file("params.in", params);
    const RunResult r = run_ostrel(dir.path());
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.what << ": " << r.err;
  }
}

}  // namespace
}  // namespace ostrel::testing
