#include "driver/diagnostics.h"

namespace ostrel::driver {

bool in_final_window(const Params& prm, const State& s) {
  return s.CLOCK > prm.RUN_LENGTH - prm.AVG_PERIOD;
}

void cloud_time_sums(const Params&, const State&, Diagnostics&) {}
void advection_time_sums(const Params&, const State&, Diagnostics&) {}
void sample(const Params&, State&, Diagnostics&) {}
void window_sums(const Params&, State&, Diagnostics&) {}
void write_outputs(const Params&, State&, Diagnostics&) {}

}  // namespace ostrel::driver
