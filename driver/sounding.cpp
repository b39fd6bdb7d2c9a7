#include "driver/sounding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "driver/input_record.h"

namespace ostrel::driver {

namespace {
constexpr float kTopHalfLevelFloor = 0.1f;  // mb
constexpr float kSecondsPerHour = 3600.0f;
}  // namespace

void half_levels(const int& N, const Column& P, HalfColumn& PH) {
  for (int k = 2; k <= N; ++k) PH(k) = 0.5f * (P(k - 1) + P(k));
  PH(1) = 2.0f * P(1) - PH(2);
  PH(N + 1) = std::max(2.0f * PH(N) - PH(N - 1), kTopHalfLevelFloor);
}

void cubic_omega(const int& NCONV, const Column& P, const HalfColumn& PH, const float& OMEGA_PEAK,
                 const float& OMEGA_TOP, const float& OMEGA_PEAK_P, Column& OMEGA) {
  const float ps = PH(1);
  const float a = ps - OMEGA_PEAK_P;
  const float b = ps - OMEGA_TOP;
  const float W = OMEGA_PEAK;
  const float ba2 = (b - a) * (b - a);
  const float c1 = -(((3.0f * a - b - b) * W) / (a * ba2));
  const float c2 = -((((b - a) - a) * W) / ((a * a) * ba2));
  for (int k = 1; k <= NCONV; ++k) {
    const float x = ps - PH(k);
    OMEGA(k) = (b - x) * (c1 * x + c2 * (x * x));
  }
  for (int k = 1; k <= NCONV; ++k) {
    if (P(k) < OMEGA_TOP) OMEGA(k) = 0.0f;
  }
}

void check_cubic_omega(const Params& prm, const State& s) {
  for (int k = 2; k <= s.NCONV; ++k) {
    if (std::isfinite(s.OMEGA(k))) continue;
    throw InputError("params.in, lines 23-25: the cubic vertical-velocity profile is " +
                     shown(s.OMEGA(k)) + " at level " + std::to_string(k) +
                     "; the pressure of its extremum, " + shown(prm.OMEGA_PEAK_PRESSURE) +
                     " mb, must differ from the pressure where it vanishes, " +
                     shown(prm.OMEGA_TOP_PRESSURE) +
                     " mb (at least 100 mb), and from the lowest half level of the sounding, " +
                     shown(s.PH(1)) + " mb");
  }
}

void initialise_run(const Params& prm, State& s) {
  s.SST_TENDENCY = 0.0f;
  for (int k = 1; k <= s.N; ++k) {
    s.FTNET(k) = 0.0f;
    s.FRNET(k) = 0.0f;
    s.QCONDT(k) = 0.0f;
    s.CLDF(k) = 0.0f;
    s.CLDQ(k) = 0.0f;
    s.FTBAR_ADV(k) = 0.0f;
  }
  s.CLOCK = prm.START_HOUR * kSecondsPerHour;
  s.SENSIBLE_FLUX = 0.0f;
  s.LATENT_FLUX = 0.0f;
  s.STEP = 0;
  s.STEPS_SINCE_SAMPLE = 0;
  s.NSAMPLE = 0;
  s.NAVG = 0;
  s.NRAD = 0;
  s.SINCE_RAD = 0.0f;
  s.SINCE_SAMPLE = 0.0f;
  s.PRECIP_SUM = 0.0f;
  s.TOPLW_SUM = 0.0f;
  s.SOLRAD_SUM = 0.0f;
}

}  // namespace ostrel::driver
