// One call of the radiation column interface (longwave package) on a
// 60-level tropical column.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "common/fp_env.h"
#include "radiation/radlwsw.h"
#include "tests/longwave/columns.h"

namespace {

void BM_radlwsw(benchmark::State& state) {
  ostrel::common::set_flush_to_zero();
  ostrel::longwave::test::set_yomcst();
  const ostrel::longwave::test::DriverColumn c = ostrel::longwave::test::tropical_driver_column(5.0, 60);
  ostrel::Column HEAT, HEAT0, COOL, COOL0;
  float RADSOL = 0.0f, ALBPLA = 0.0f, TOPSW = 0.0f, TOPLW = 0.0f, SOLSW = 0.0f, SOLLW = 0.0f;
  float TOPSW0 = 0.0f, TOPLW0 = 0.0f, SOLSW0 = 0.0f, SOLLW0 = 0.0f;
  const float SUNDIST = 1.0f, RMU0 = 0.5f, FRACT = 0.5f, CO2 = 355.0f, SOLAR_CONSTANT = 1367.0f, ALBSOL = 0.07f;
  for (auto _ : state) {
    ostrel::radiation::radlwsw(SUNDIST, RMU0, FRACT, CO2, SOLAR_CONSTANT, c.PAPRS, c.PPLAY, c.TS2, ALBSOL, c.T2,
                               c.RV2, c.O3, c.CLDFRAD, c.CLDEMI, c.CLDTAU, HEAT, HEAT0, COOL, COOL0, RADSOL, ALBPLA,
                               TOPSW, TOPLW, SOLSW, SOLLW, TOPSW0, TOPLW0, SOLSW0, SOLLW0);
    benchmark::DoNotOptimize(COOL);
    benchmark::DoNotOptimize(TOPLW);
  }
}
BENCHMARK(BM_radlwsw)->Unit(benchmark::kMicrosecond);

}  // namespace
