// The model allocates nothing while it steps. The example case, shortened
// to two simulated days of which the second is the averaging window, runs
// from its start-up to the end: radiation steps, samples and window sums
// included. Every operator new of this program is counted while a step
// runs (after the first), which is why the test has an executable of its
// own.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "allocation_counter.h"
#include "common/text.h"
#include "driver/model.h"
#include "driver/time_step.h"
#include "input_files.h"

namespace ostrel::driver {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::ScratchDir;
using testing::write_file;

// A params.in record with its real value (columns 32-43) replaced.
std::string with_value(const std::string& record, const std::string& value) {
  return record.substr(0, 31) + std::string(12 - value.size(), ' ') + value;
}

// The example's params.in with the run length (record 28) and the
// averaging period (record 29) replaced, in days.
std::string shortened_params(const std::string& run_days, const std::string& window_days) {
  std::istringstream in(read_file(fs::path(OSTREL_EXAMPLES) / "tropical" / "params.in"));
  std::string text;
  int record = 0;
  for (std::string line; std::getline(in, line);) {
    ++record;
    if (record == 28) line = with_value(line, run_days);
    if (record == 29) line = with_value(line, window_days);
    text += line + "\n";
  }
  return text;
}

TEST(TimeStep, AllocatesNothing) {
  ScratchDir dir;
  write_file("params.in", shortened_params("2.0000", "1.0000"));
  fs::copy_file(fs::path(OSTREL_EXAMPLES) / "tropical" / "sounding.in", "sounding.in");
  fs::create_directory("output");

  const auto prm = std::make_unique<Params>();
  const auto s = std::make_unique<State>();
  const auto d = std::make_unique<Diagnostics>();
  common::OutFile error_out("output/error.out");
  {
    common::InFile params_file("params.in");
    start_up(params_file, *prm, *s, *d);
  }

  // The first step is not counted: the radiation packages print their
  // one-time notices on their first call, and build that text in strings.
  ASSERT_TRUE(time_step(*prm, *s, *d, error_out));
  int steps = 1;
  long allocations = 0;
  int first_allocating_step = 0;
  for (bool stepped = true; stepped;) {
    const long before = testing::counted_allocations();
    testing::set_allocation_counting(true);
    stepped = time_step(*prm, *s, *d, error_out);
    testing::set_allocation_counting(false);
    const long made = testing::counted_allocations() - before;
    if (made != 0 && first_allocating_step == 0) first_allocating_step = s->STEP;
    allocations += made;
    if (stepped) ++steps;
  }
  EXPECT_EQ(allocations, 0) << "the first allocation was made in step " << first_allocating_step;

  // The run went through what the steps of a run do: two days of 5-minute
  // steps, radiation every 3 hours, a sample a day, a day of window sums.
  EXPECT_EQ(steps, 576);
  EXPECT_EQ(s->NRAD, 16);
  EXPECT_EQ(s->NSAMPLE, 2);
  EXPECT_EQ(s->NAVG, 288);
}

}  // namespace
}  // namespace ostrel::driver
