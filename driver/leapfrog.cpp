#include "driver/leapfrog.h"

#include <cmath>

namespace ostrel::driver {

namespace {

// Filtered previous level of one field: x2 + 0.3 ((x1 + new) - 2 x2).
float filtered(float x1, float x2, float x_new) { return x2 + ASSELIN * ((x1 + x_new) - 2.0f * x2); }

}  // namespace

void leapfrog_sst(const Params& prm, State& s) {
  const float ts_new = s.TS1 + (prm.TIME_STEP + prm.TIME_STEP) * s.SST_TENDENCY;
  s.TS1 = filtered(s.TS1, s.TS2, ts_new);
  s.TS2 = ts_new;
}

void leapfrog_column(const Params& prm, State& s) {
  const float two_dt = prm.TIME_STEP + prm.TIME_STEP;
  for (int k = 1; k <= s.N; ++k) {
    if (!(s.P(k) >= prm.STEP_TOP_PRESSURE)) continue;
    const float t_new = s.T1(k) + two_dt * s.FTNET(k);
    s.T1(k) = filtered(s.T1(k), s.T2(k), t_new);
    s.T2(k) = t_new;
    // The floor also replaces a new humidity that is not a number.
    const float r_new = std::fmax(s.R1(k) + two_dt * s.FRNET(k), HUMIDITY_FLOOR);
    s.R1(k) = filtered(s.R1(k), s.R2(k), r_new);
    s.R2(k) = r_new;
  }
}

}  // namespace ostrel::driver
