// The whole model stepping the example case (interactive radiation every
// 3 hours, 5-minute step, 59 levels) in radiative-convective equilibrium:
// one time step, and one simulated day of 288 steps.
//
// The model's state is static: it is set up once from the example's files in
// a scratch directory and spun up to the start of the final averaging
// window, after which every benchmark steps on from where the last one
// stopped. A run that reaches its end goes back to the state at the start
// of the window, outside the timing. Every operator new made inside a step
// is counted; a benchmark whose steps allocate reports an error.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/fp_env.h"
#include "common/text.h"
#include "convection/cvt.h"
#include "driver/diagnostics.h"
#include "driver/model.h"
#include "driver/state.h"
#include "driver/time_step.h"
#include "tests/driver/allocation_counter.h"

namespace {

namespace fs = std::filesystem;
using namespace ostrel;

// The model's storage, static like the program's own, and its copy at the
// start of the final window.
driver::Params params;
driver::State state, state_at_window;
driver::Diagnostics diagnostics, diagnostics_at_window;
convection::Cvt cvt_at_window;

// Steps per simulated day at the example's 5-minute step.
constexpr int kStepsPerDay = 288;

class ExampleRun {
 public:
  ExampleRun() {
    common::set_flush_to_zero();
    std::string pattern = (fs::temp_directory_path() / "ostrel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    const fs::path example = fs::path(OSTREL_EXAMPLES) / "tropical";
    fs::copy_file(example / "params.in", dir_ / "params.in");
    fs::copy_file(example / "sounding.in", dir_ / "sounding.in");
    fs::create_directory(dir_ / "output");
    error_out_ = new common::OutFile((dir_ / "output" / "error.out").string());
    start();
    state_at_window = state;
    diagnostics_at_window = diagnostics;
    cvt_at_window = convection::cvt;
  }
  ~ExampleRun() {
    delete error_out_;
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // One time step; a run that has ended goes back to the start of its
  // final window (not timed).
  void step(benchmark::State& bm) {
    if (counted_step()) return;
    bm.PauseTiming();
    state = state_at_window;
    diagnostics = diagnostics_at_window;
    convection::cvt = cvt_at_window;
    bm.ResumeTiming();
    counted_step();
  }

 private:
  // Start-up from the example's files, then the spin-up to the start of the
  // final window: the model's own adjustment is over by then.
  void start() {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    common::InFile params_file("params.in");
    driver::start_up(params_file, params, state, diagnostics);
    fs::current_path(previous);
    while (state.CLOCK <= params.RUN_LENGTH - params.AVG_PERIOD) {
      driver::time_step(params, state, diagnostics, *error_out_);
    }
  }

  // Allocations are counted only while the model steps: the benchmark
  // library allocates around its loops.
  bool counted_step() {
    ostrel::testing::set_allocation_counting(true);
    const bool stepped = driver::time_step(params, state, diagnostics, *error_out_);
    ostrel::testing::set_allocation_counting(false);
    return stepped;
  }

  fs::path dir_;
  common::OutFile* error_out_ = nullptr;
};

ExampleRun& example_run() {
  static ExampleRun run;
  return run;
}

void report_allocations(benchmark::State& bm, long before) {
  const long made = ostrel::testing::counted_allocations() - before;
  if (made != 0) bm.SkipWithError(("the steps made " + std::to_string(made) + " allocations").c_str());
}

void BM_TimeStep(benchmark::State& bm) {
  ExampleRun& run = example_run();
  const long before = ostrel::testing::counted_allocations();
  for (auto _ : bm) {
    run.step(bm);
    benchmark::ClobberMemory();
  }
  report_allocations(bm, before);
  bm.counters["steps/s"] = benchmark::Counter(static_cast<double>(bm.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeStep)->Unit(benchmark::kMicrosecond);

void BM_SimulatedDay(benchmark::State& bm) {
  ExampleRun& run = example_run();
  const long before = ostrel::testing::counted_allocations();
  for (auto _ : bm) {
    for (int i = 0; i < kStepsPerDay; ++i) run.step(bm);
    benchmark::ClobberMemory();
  }
  report_allocations(bm, before);
  bm.counters["days/s"] = benchmark::Counter(static_cast<double>(bm.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedDay)->Unit(benchmark::kMillisecond);

}  // namespace
