// The time loop: loop control, one time step in its fixed order, and the
// line written for a step whose convection violated the CFL condition.
#pragma once

#include <cstdint>
#include <string>

#include "common/text.h"
#include "driver/diagnostics.h"
#include "driver/state.h"

namespace ostrel::driver {

// Loop control at the top of a step: the clock gains TIME_STEP, STEP and
// STEPS_SINCE_SAMPLE gain 1, SINCE_RAD and SINCE_SAMPLE gain TIME_STEP.
// Returns false when the clock now exceeds RUN_LENGTH: the loop ends and
// the step is not performed. Throws InputError when the clock does not
// advance (a time step too small to change the single-precision clock, or
// a clock that is no number) before the run's end, so that the loop would
// never end.
bool advance_clock(const Params& prm, State& s);

// One time step: loop control, then the physics, the driver's own
// tendencies, the surface, advection, sums and samples, and the leapfrog
// step. Returns false, doing nothing after the loop control, when the run
// has ended. Throws ColumnBlowUp when the stepped column holds a
// temperature, humidity or sea-surface temperature that is not finite or a
// temperature at or below absolute zero. `error_out` receives the CFL line
// of a step whose convection reports status 4.
bool time_step(const Params& prm, State& s, Diagnostics& d, common::OutFile& error_out);

// Runs time steps until the clock exceeds the run length.
void run_time_loop(const Params& prm, State& s, Diagnostics& d, common::OutFile& error_out);

// The line reporting a violated CFL condition at step `step`: five blanks,
// the message and the step number right-justified in 8 columns.
std::string cfl_line(const std::int32_t& step);

}  // namespace ostrel::driver
