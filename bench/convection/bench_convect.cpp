// One call of the convection scheme on a deeply convecting tropical column
// of 60 levels (cloud top near 130 mb, an established cloud-base mass flux).
#include <benchmark/benchmark.h>

#include "common/fp_env.h"
#include "convection/cvt.h"
#include "tests/convection/test_columns.h"

namespace {

using ostrel::convection::testing::ConvectResult;
using ostrel::convection::testing::TestColumn;

void BM_ConvectDeepTropical(benchmark::State& state) {
  ostrel::common::set_flush_to_zero();  // the model's floating-point environment
  const TestColumn base = ostrel::convection::testing::tropical_column();
  const float cbmf_in = 0.015f;  // kg m-2 s-1
  for (auto _ : state) {
    TestColumn c = base;  // convect adjusts the column in place
    float cbmf = cbmf_in;
    ConvectResult r = ostrel::convection::testing::run(c, cbmf, 300.0f, 15.0f, 120.0f);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(cbmf);
  }
  state.counters["top_level"] = static_cast<double>(ostrel::convection::cvt.TOP_LEVEL);
}
BENCHMARK(BM_ConvectDeepTropical);

}  // namespace
