// Input the model cannot run with is refused at start-up by the real
// binary: a non-zero exit, a message on standard error naming the file and
// the line, and every file in output/ exactly as an earlier run left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "input_files.h"
#include "ostrel_binary.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExample = "tropical-prescribed-cooling";

// Every file of the directory `dir`, by name.
std::map<std::string, std::string> files_in(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = read_file(entry.path());
  }
  return files;
}

// output/ of a real earlier run: half a day of the prescribed-cooling
// example, with a line in the files that run left empty.
const std::map<std::string, std::string>& earlier_outputs() {
  static const std::map<std::string, std::string> outputs = [] {
    ScratchDir dir;
    copy_example(kExample, dir.path());
    std::string params = read_file("params.in");
    params = with_field(params, 28, 32, 12, "0.5");   // run length, days
    params = with_field(params, 29, 32, 12, "0.25");  // averaging period, days
    write_file("params.in", params);
    fs::create_directory("output");
    const RunResult r = run_ostrel(dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    write_file("output/error.out", "     CFL condition violated at time step        7\n");
    write_file("output/plabel.out", "earlier label\n");
    return files_in("output");
  }();
  return outputs;
}

void set_field(const char* file, int line, int col, int width, const std::string& value) {
  write_file(file, with_field(read_file(file), line, col, width, value));
}
void set_real(int line, const std::string& value) { set_field("params.in", line, 32, 12, value); }
void set_flag(int line, char c) { set_field("params.in", line, 37, 1, std::string(1, c)); }
void cut(const char* file, int line, int length) {
  write_file(file, cut_line(read_file(file), line, length));
}
// Copies columns col..col+width-1 of line `from` to line `to`.
void copy_field(const char* file, int from, int to, int col, int width) {
  const std::string text = read_file(file);
  std::size_t begin = 0;
  for (int i = 1; i < from; ++i) begin = text.find('\n', begin) + 1;
  set_field(file, to, col, width,
            text.substr(begin + static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width)));
}

constexpr const char* kSounding = "sounding.in";
constexpr const char* kRestart = "output/sounding.out";
constexpr const char* kProfile = "output/profile.out";

struct RefusedCase {
  const char* what;
  std::function<void()> setup;     // edits the inputs in the working directory
  std::vector<std::string> named;  // in the message: the file and the line
};

TEST(RefusedInput, ExitsNonZeroNamesFileAndLineAndKeepsEveryOutput) {
  auto interactive = [] { set_flag(4, 'y'); };
  auto restart = [] { set_flag(3, 'y'); };
  auto prescribed_clouds = [] { set_flag(5, 'n'); };
  const RefusedCase cases[] = {
      // params.in
      {"time step written without its decimal point",
       [] { set_real(27, "5"); },
       {"params.in, line 27: ", "decimal point"}},
      {"NaN start hour", [] { set_real(11, "NaN"); }, {"params.in, line 11: "}},
      {"NaN start hour and sampling interval",
       [] {
         set_real(11, "NaN");
         set_real(31, "NaN");
       },
       {"params.in, line 11: "}},
      {"NaN solar constant",
       [&] {
         interactive();
         set_real(7, "NaN");
       },
       {"params.in, line 7: "}},
      {"infinite latitude", [] { set_real(8, "Infinity"); }, {"params.in, line 8: "}},
      {"negative solar constant",
       [&] {
         interactive();
         set_real(7, "-1360.");
       },
       {"params.in, line 7: ", "-1360"}},
      {"latitude beyond the pole",
       [&] {
         interactive();
         set_real(8, "95.");
       },
       {"params.in, line 8: ", "95"}},
      {"negative CO2",
       [&] {
         interactive();
         set_real(18, "-280.");
       },
       {"params.in, line 18: ", "-280"}},
      {"fixed albedo above 1",
       [&] {
         interactive();
         set_flag(16, 'n');
         set_real(17, "1.5");
       },
       {"params.in, line 17: ", "1.5"}},
      {"zero mixed-layer depth with the interactive sea",
       [] {
         set_flag(6, 'y');
         set_real(19, "0.");
       },
       {"params.in, line 19: "}},
      {"radiation interval of a day with the sun following the clock",
       [&] {
         interactive();
         set_real(30, "24.");
       },
       {"params.in, line 30: ", "24"}},
      {"zero radiation interval with the sun following the clock",
       [&] {
         interactive();
         set_real(30, "0.");
       },
       {"params.in, line 30: "}},
      {"negative start hour with the sun following the clock",
       [&] {
         interactive();
         set_real(11, "-2.");
       },
       {"params.in, line 11: ", "-2"}},
      {"cubic profile whose extremum lies where it vanishes",
       [] {
         set_flag(21, 'y');
         set_real(24, "500.");
         set_real(25, "500.");
       },
       {"params.in, lines 23-25: "}},
      {"control bytes in a field", [] { set_real(20, "5.\x01\x1b"); }, {"params.in", "\\x01\\x1b"}},
      // sounding.in
      {"repeated level", [] { copy_field(kSounding, 15, 16, 4, 6); }, {"sounding.in, line 16: "}},
      {"zero pressure at the top", [] { set_field(kSounding, 64, 4, 6, "0.0"); }, {"sounding.in, line 64: "}},
      {"temperature below absolute zero",
       [] { set_field(kSounding, 20, 12, 8, "-280.000"); },
       {"sounding.in, line 20: ", "-280"}},
      {"temperature NaN", [] { set_field(kSounding, 20, 12, 8, "NaN"); }, {"sounding.in, line 20: ", "NaN"}},
      {"negative humidity",
       [] { set_field(kSounding, 21, 25, 10, "-1.000000"); },
       {"sounding.in, line 21: "}},
      {"negative ozone", [] { set_field(kSounding, 22, 39, 6, "-0.050"); }, {"sounding.in, line 22: "}},
      {"sea surface below absolute zero",
       [] { set_field(kSounding, 1, 54, 6, "-300.0"); },
       {"sounding.in, line 1: ", "-300"}},
      {"cloud-base mass flux NaN", [] { set_field(kSounding, 1, 35, 8, "NaN"); }, {"sounding.in, line 1: "}},
      {"row without its humidity", [] { cut(kSounding, 23, 20); }, {"sounding.in, line 23: "}},
      {"prescribed cooling NaN", [] { set_field(kSounding, 24, 58, 7, "NaN"); }, {"sounding.in, line 24: "}},
      {"vertical velocity infinite",
       [] { set_field(kSounding, 25, 47, 6, "Inf"); },
       {"sounding.in, line 25: "}},
      // output/sounding.out read back on a restart
      {"restart from a sounding cut inside its last row",
       [&] {
         restart();
         cut(kRestart, 64, 60);
       },
       {"output/sounding.out, line 64: ", "damaged"}},
      {"restart from a sounding cut inside its head",
       [&] {
         restart();
         cut(kRestart, 1, 40);
       },
       {"output/sounding.out, line 1: ", "damaged"}},
      {"restart from a sounding with a NaN pressure",
       [&] {
         restart();
         set_field(kRestart, 30, 4, 6, "NaN");
       },
       {"output/sounding.out, line 30: "}},
      {"restart with prescribed cooling from a sounding whose cooling is NaN",
       [&] {
         restart();
         set_field(kRestart, 20, 58, 7, "NaN");
       },
       {"output/sounding.out, line 20: "}},
      // output/profile.out read for prescribed clouds
      {"cloud fraction above 1",
       [&] {
         prescribed_clouds();
         set_field(kProfile, 3, 152, 9, "1.500");
       },
       {"output/profile.out, line 3: ", "1.5"}},
      {"negative cloud water",
       [&] {
         prescribed_clouds();
         set_field(kProfile, 4, 162, 10, "-0.10E-01");
       },
       {"output/profile.out, line 4: "}},
      {"cloud fraction NaN",
       [&] {
         prescribed_clouds();
         set_field(kProfile, 5, 152, 9, "NaN");
       },
       {"output/profile.out, line 5: "}},
      {"profile cut inside a row",
       [&] {
         prescribed_clouds();
         cut(kProfile, 10, 165);
       },
       {"output/profile.out, line 10: ", "damaged"}},
  };
  const std::map<std::string, std::string>& earlier = earlier_outputs();
  ASSERT_EQ(earlier.count("sounding.out"), 1u);
  ASSERT_EQ(earlier.count("profile.out"), 1u);
  for (const RefusedCase& c : cases) {
    ScratchDir dir;
    copy_example(kExample, dir.path());
    fs::create_directory("output");
    for (const auto& [name, text] : earlier) write_file(fs::path("output") / name, text);
    c.setup();
    const std::map<std::string, std::string> before = files_in("output");
    const RunResult r = run_ostrel(dir.path());
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.err.rfind("ostrel: ", 0), 0u) << c.what << ": " << r.err;
    for (const std::string& n : c.named) {
      EXPECT_NE(r.err.find(n), std::string::npos) << c.what << ": \"" << n << "\" not in: " << r.err;
    }
    EXPECT_EQ(read_file("stdout.txt"), "") << c.what << ": the run did not start";
    EXPECT_TRUE(files_in("output") == before) << c.what << ": output/ changed";
  }
}

}  // namespace
}  // namespace ostrel::testing
