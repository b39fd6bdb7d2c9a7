#include "driver/time_step.h"

#include <string>

#include "convection/cvt.h"
#include "driver/advection.h"
#include "driver/column_check.h"
#include "driver/humidity_relaxation.h"
#include "driver/input_record.h"
#include "driver/leapfrog.h"
#include "driver/physics_calls.h"
#include "driver/radiation_step.h"
#include "driver/surface.h"

namespace ostrel::driver {

namespace {
constexpr std::int32_t kCflViolated = 4;
constexpr float kPaPerMb = 100.0f;
}  // namespace

bool advance_clock(const Params& prm, State& s) {
  const float clock = s.CLOCK + prm.TIME_STEP;
  if (!(clock > s.CLOCK) && !(clock > prm.RUN_LENGTH)) {
    // The clock did not advance (a step below the resolution of the
    // clock, or a clock that is no number) and would never reach the end
    // of the run. Start-up refuses such runs; this keeps the loop finite
    // whatever the clock does.
    throw InputError("params.in, line 27: the time step of " + shown(prm.TIME_STEP) +
                     " s no longer advances the clock at " + shown(s.CLOCK) +
                     " s; the run would never end");
  }
  s.CLOCK = clock;
  s.STEP = s.STEP + 1;
  s.STEPS_SINCE_SAMPLE = s.STEPS_SINCE_SAMPLE + 1;
  s.SINCE_RAD = s.SINCE_RAD + prm.TIME_STEP;
  s.SINCE_SAMPLE = s.SINCE_SAMPLE + prm.TIME_STEP;
  return !(s.CLOCK > prm.RUN_LENGTH);
}

std::string cfl_line(const std::int32_t& step) {
  std::string line;
  common::put_blanks(line, 5);
  common::put_text(line, "CFL condition violated at time step ");
  common::put_int(line, step, 8);
  return line;
}

bool time_step(const Params& prm, State& s, Diagnostics& d, common::OutFile& error_out) {
  const int N = s.N;
  if (!advance_clock(prm, s)) return false;

  surface_saturation(s.TS2, s.QSAT_SURF);
  s.LSPREC = 0.0f;
  for (int k = 1; k <= N; ++k) {
    s.FTNET(k) = 0.0f;
    s.FRNET(k) = 0.0f;
    s.TTEMP(k) = s.T2(k);
    s.RTEMP(k) = s.R2(k);
  }
  level_saturation(N, s.T2, s.P, s.RS);

  // Convection adjusts T2, R2 and RS in place; everything below sees the
  // adjusted column.
  call_convection(prm, s);
  if (s.CONV_STATUS == kCflViolated) error_out.write_line(cfl_line(s.STEP));
  for (int k = 1; k <= s.NCONV; ++k) {
    s.FTNET(k) = s.FTNET(k) + s.FT(k);
    s.FRNET(k) = s.FRNET(k) + s.FR(k);
  }
  stratospheric_relaxation(convection::cvt.TOP_LEVEL, s);

  // Large-scale condensation and clouds, or the prescribed clouds.
  call_clouds(prm, s);
  if (prm.ICLDS == 'n' || prm.ICLDS == 'N') {
    for (int k = 1; k <= N; ++k) {
      s.CLDF(k) = s.CLDFB(k);
      s.CLDQ(k) = s.CLDQB(k);
    }
  }
  for (int k = 1; k <= N; ++k) {
    s.FRNET(k) = s.FRNET(k) + s.FRADJ(k);
    s.FTNET(k) = s.FTNET(k) + s.FTADJ(k);
  }
  cloud_time_sums(prm, s, d);
  s.PRECIP = s.PRECIP + s.LSPREC;
  s.PRECIP_SUM = s.PRECIP_SUM + s.PRECIP;

  // Cloud optics and radiation.
  for (int k = 1; k <= N + 1; ++k) s.PAPRS(k) = kPaPerMb * s.PH(k);
  for (int k = 1; k <= N; ++k) {
    s.PPLAY(k) = kPaPerMb * s.P(k);
    s.CLDFRAD(k) = s.CLDF(k);
    s.CLDQRAD(k) = s.CLDQ(k);
  }
  call_optics(prm, s);
  if (radiation_due(prm, s)) radiation_step(prm, s);
  apply_radiation_mode(prm, s);

  // Surface, mixed layer and vertical advection.
  bulk_surface_exchange(prm, s);
  if (prm.TSINT == 'y') mixed_layer_tendency(prm, s);
  vertical_advection(prm, s);

  // Sums, samples and the final window.
  advection_time_sums(prm, s, d);
  sample(prm, s, d);
  window_sums(prm, s, d);

  if (prm.TSINT == 'y') leapfrog_sst(prm, s);
  leapfrog_column(prm, s);
  check_column(s);
  return true;
}

void run_time_loop(const Params& prm, State& s, Diagnostics& d, common::OutFile& error_out) {
  while (time_step(prm, s, d, error_out)) {
  }
}

}  // namespace ostrel::driver
