// The whole run of the column model in its working directory: start-up,
// time loop and output phase.
#pragma once

#include "common/text.h"
#include "driver/diagnostics.h"
#include "driver/state.h"

namespace ostrel::driver {

// Start-up after params.in has been opened as `params_file` (and
// output/error.out by the caller): reads and converts the run parameters,
// refuses a run that cannot proceed, reads the sounding (output/sounding.out
// when restarting, otherwise sounding.in), closes both files, reads the
// prescribed clouds from output/profile.out when clouds are not
// interactive, imposes the cubic vertical-velocity profile when asked and
// sets the initial values of the run and of the diagnostic sums `d`. Throws
// common::TextError or InputError naming the file on failure (and refuses a
// run with more samples than the series hold).
void start_up(common::InFile& params_file, Params& prm, State& s, Diagnostics& d);

// The whole program in the current directory; returns the exit status (0).
// Throws common::TextError or InputError on any failure.
int run_model();

}  // namespace ostrel::driver
