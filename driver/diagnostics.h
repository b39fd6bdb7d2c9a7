// Diagnostics of the run: per-interval sums and samples (time series and
// time-height sections, with the potential intensity), final-window sums and
// means, and the output phase that writes every result file.
//
// The time step calls these at fixed places:
//   cloud_time_sums      right after the cloud scheme and the substitution of
//                        prescribed clouds;
//   advection_time_sums  right after the vertical advection;
//   sample               when a sample is due (it tests and resets the
//                        sampling counters itself);
//   window_sums          when the step lies in the final averaging window;
//   write_outputs        once after the loop.
#pragma once

#include "common/column.h"
#include "driver/state.h"

namespace ostrel::driver {

struct Diagnostics {
  // Filled in with the sums, series and sections.
};

// True when the step with the current clock lies in the final averaging
// window.
bool in_final_window(const Params& prm, const State& s);

void cloud_time_sums(const Params& prm, const State& s, Diagnostics& d);
void advection_time_sums(const Params& prm, const State& s, Diagnostics& d);
// Takes a sample when one is due.
void sample(const Params& prm, State& s, Diagnostics& d);
void window_sums(const Params& prm, State& s, Diagnostics& d);
// Output phase: final sounding, normalisation of the window sums, then every
// other file, in their order.
void write_outputs(const Params& prm, State& s, Diagnostics& d);

}  // namespace ostrel::driver
