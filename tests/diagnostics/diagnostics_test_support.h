// Small constructed columns and a stepping helper for the diagnostics tests.
#pragma once

#include <cmath>
#include <memory>

#include "convection/cvt.h"
#include "driver/diagnostics.h"
#include "driver/state.h"

namespace ostrel::driver::testing {

// The diagnostics object is large: tests keep it on the heap.
inline std::unique_ptr<Diagnostics> new_diagnostics() { return std::make_unique<Diagnostics>(); }

// A tropical-looking column of n levels from 1000 mb upward, pressure
// falling with k, with half levels as the sounding input derives them.
inline std::unique_ptr<State> new_column(int n) {
  auto s = std::make_unique<State>();
  s->N = n;
  s->NCONV = n - 5;
  const float top = 10.0f;
  for (int k = 1; k <= n; ++k) {
    const float x = static_cast<float>(k - 1) / static_cast<float>(n - 1);
    s->P(k) = 1000.0f - (1000.0f - top) * x;
    s->T2(k) = std::fmax(300.0f - 80.0f * x * 1.3f, 195.0f);
    s->R2(k) = std::fmax(0.018f * std::exp(-6.0f * x), 3.0e-6f);
    s->RS(k) = 1.25f * s->R2(k);
    s->T1(k) = s->T2(k);
    s->R1(k) = s->R2(k);
    s->TTEMP(k) = s->T2(k);
    s->O3(k) = 1.0e-7f * static_cast<float>(k);
    s->OMEGA(k) = 0.0f;
  }
  for (int k = 2; k <= n; ++k) s->PH(k) = 0.5f * (s->P(k - 1) + s->P(k));
  s->PH(1) = 2.0f * s->P(1) - s->PH(2);
  s->PH(n + 1) = std::fmax(2.0f * s->PH(n) - s->PH(n - 1), 0.1f);
  s->TS1 = s->TS2 = 301.65f;
  return s;
}

inline Params params(float time_step, float sample_interval, float run_length, float avg_period) {
  Params p;
  p.TIME_STEP = time_step;
  p.SAMPLE_INTERVAL = sample_interval;
  p.RUN_LENGTH = run_length;
  p.AVG_PERIOD = avg_period;
  return p;
}

// Clears the convection's shared profiles; parcel temperatures equal the
// environment's virtual temperature (no buoyancy).
inline void reset_cvt(const State& s) {
  auto& c = convection::cvt;
  c.PARCEL_TV.fill(0.0f);
  c.DD_MASS_FLUX.fill(0.0f);
  c.DD_Q.fill(0.0f);
  c.UP_MASS_FLUX.fill(0.0f);
  c.PEN_MASS_FLUX.fill(0.0f);
  c.ENTR_RATE.fill(0.0f);
  c.DETR_RATE.fill(0.0f);
  c.RAIN_WATER.fill(0.0f);
  c.PARCEL_T.fill(0.0f);
  c.FALL_SPEED.fill(0.0f);
  c.TOP_LEVEL = MAXLEV;
  for (int k = 1; k <= s.N; ++k) {
    c.PARCEL_TV(k) = s.T2(k) * ((1.6077899f * s.R2(k) + 1.0f) - s.R2(k));
  }
}

// The clock and counters of the top of a time step.
inline void advance_clock(const Params& prm, State& s) {
  s.CLOCK = s.CLOCK + prm.TIME_STEP;
  s.STEP = s.STEP + 1;
  s.STEPS_SINCE_SAMPLE = s.STEPS_SINCE_SAMPLE + 1;
  s.SINCE_SAMPLE = s.SINCE_SAMPLE + prm.TIME_STEP;
}

// The diagnostics of one step, at their places in the step, on the state
// as the caller has set it up.
inline void diagnose_step(const Params& prm, State& s, Diagnostics& d) {
  cloud_time_sums(prm, s, d);
  s.PRECIP_SUM = s.PRECIP_SUM + s.PRECIP;
  advection_time_sums(prm, s, d);
  sample(prm, s, d);
  window_sums(prm, s, d);
}

}  // namespace ostrel::driver::testing
