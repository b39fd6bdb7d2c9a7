#include "driver/radiation_step.h"

#include <cmath>

#include "driver/moist_heat_capacity.h"
#include "driver/physics_calls.h"

namespace ostrel::driver {

namespace {

constexpr float kFirstStepWindow = 1.5f;       // time steps
constexpr float kIntervalMargin = 10.0f;       // s
constexpr float kPerDay = 1.1574074e-5f;       // 1/86400
constexpr float kCpRadiation = 1004.709f;      // J/(kg K)
constexpr float kGravityRatio = 0.9993219f;    // 9.8 / 9.80665

}  // namespace

bool radiation_due(const Params& prm, const State& s) {
  return prm.RADINT == 'y' &&
         (kFirstStepWindow * prm.TIME_STEP > s.CLOCK || s.SINCE_RAD > prm.RAD_INTERVAL - kIntervalMargin);
}

void net_radiative_cooling(const int& N, const Column& R2, const Column& HEAT, const Column& COOL,
                           Column& RCOTN) {
  for (int k = 1; k <= N; ++k) {
    RCOTN(k) = (COOL(k) - HEAT(k)) * kPerDay * kCpRadiation /
               moist_cp(R2(k)) * kGravityRatio;
  }
}

void radiation_step(const Params& prm, State& s) {
  s.SINCE_RAD = 0.0f;
  s.RLON = 0.0f;
  call_solar_geometry(prm, s);
  for (int k = 1; k <= s.N; ++k) {
    // A NaN drops out of each bound: a NaN cloud term leaves R2, a NaN R2
    // leaves 0.
    s.RV2(k) = std::fmax(std::fmin(s.R2(k) - s.CLDQ(k) * s.CLDF(k), s.R2(k)), 0.0f);
  }
  call_radiation(prm, s);
  s.NRAD = s.NRAD + 1;
  s.TOPLW_SUM = s.TOPLW_SUM + s.TOPLW;
  s.SOLRAD_SUM = s.SOLRAD_SUM + s.SOLSW;
  s.SOLRAD_SUM = s.SOLRAD_SUM + s.SOLLW;
  net_radiative_cooling(s.N, s.R2, s.HEAT, s.COOL, s.RCOTN);
}

void apply_radiation_mode(const Params& prm, State& s) {
  const int N = s.N;
  for (int k = 1; k <= N; ++k) s.RCOTU(k) = s.RCOTN(k);
  if (prm.RADINT_ON) {
    for (int k = 1; k <= N; ++k) {
      s.RCOOL(k) = s.RCOTU(k);
      s.FTNET(k) = s.FTNET(k) - s.RCOTU(k);
    }
  }
  if (prm.RADINT == 'n') {
    for (int k = 1; k <= N; ++k) {
      if (prescribed_cooling_level(s.P(k))) {
        s.FTNET(k) = s.FTNET(k) - s.RCOOL(k);
      } else {
        s.RCOOL(k) = 0.0f;
      }
    }
  }
}

}  // namespace ostrel::driver
