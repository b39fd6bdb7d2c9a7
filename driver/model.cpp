#include "driver/model.h"

#include "driver/diagnostics.h"

#include "driver/params.h"
#include "driver/physics_calls.h"
#include "driver/sounding.h"
#include "driver/time_step.h"

namespace ostrel::driver {

namespace {

// The model's storage, static for the whole run.
Params params;
State state;
Diagnostics diagnostics;

bool restarting(const Params& prm) { return prm.RESTART == 'y' || prm.RESTART == 'Y'; }

}  // namespace

void start_up(common::InFile& params_file, Params& prm, State& s, Diagnostics& d) {
  read_params(params_file, prm);

  // A restart reads the final sounding of the previous run. It is opened as
  // an output file would be, so that a missing one is created and the run
  // stops at its first read.
  const char* sounding_path = restarting(prm) ? "output/sounding.out" : "sounding.in";
  if (restarting(prm)) {
    common::OutFile create(sounding_path);
  }
  common::InFile sounding_file(sounding_path);

  check_params(prm);
  convert_params(prm);
  normalise_switches(prm);
  check_sample_capacity(prm);
  prm.DAY_OF_YEAR = day_of_year(prm.START_MONTH, prm.START_DAY);
  if (prm.ANRAD == 'y') call_annual_insolation(prm, s);

  read_sounding(sounding_file, s, restarting(prm) ? SoundingFile::Restart : SoundingFile::Initial);
  params_file.close();
  sounding_file.close();

  if (prm.ICLDS == 'n' || prm.ICLDS == 'N') {
    common::InFile profile("output/profile.out");
    read_prescribed_clouds(profile, s.N, s.CLDFB, s.CLDQB);
    profile.close();
  }
  if (prm.VCUBE == 'y' || prm.VCUBE == 'Y') {
    cubic_omega(s.NCONV, s.P, s.PH, prm.OMEGA_PEAK, prm.OMEGA_TOP_PRESSURE, prm.OMEGA_PEAK_PRESSURE,
                s.OMEGA);
    check_cubic_omega(prm, s);
  }
  check_sounding_forcing(sounding_path, prm, s);
  initialise_run(prm, s);
  zero_diagnostic_sums(s, d);
}

int run_model() {
  common::InFile params_file("params.in");
  common::OutFile error_out("output/error.out");
  start_up(params_file, params, state, diagnostics);
  run_time_loop(params, state, diagnostics, error_out);
  write_outputs(params, state, diagnostics);
  return 0;
}

}  // namespace ostrel::driver
