// Per-interval sums and the sample: every step the column's state and the
// convection's mass fluxes are added to interval sums; when the sampling
// interval has passed they become the interval means of one row of each
// time-height section, and one element of each time series is stored.

#include <cmath>

#include "convection/cvt.h"
#include "driver/diagnostics.h"
#include "driver/parcel_buoyancy.h"
#include "driver/potential_intensity.h"

namespace ostrel::driver {

namespace {

constexpr float SAMPLE_MARGIN = 10.0f;        // s, a sample is due a little early
constexpr float PER_SECOND_TO_DAY = 1.1574074e-5f;  // 1/86400
constexpr float EVAPORATION_FACTOR = 10368.002f;    // bulk moisture flux to mm/day
constexpr float KELVIN_TO_CELSIUS = 273.15f;
constexpr float TQ_OFFSET = 273.0f;
constexpr int TQ_LEVEL = 21;
constexpr float RS_FLOOR = 1.0e-6f;           // kg/kg, floor of the saturation humidity
constexpr float RH_MIN = -99.9f;              // per cent
constexpr float RH_MAX = 100.0f;              // per cent

}  // namespace

bool in_final_window(const Params& prm, const State& s) {
  return s.CLOCK > prm.RUN_LENGTH - prm.AVG_PERIOD;
}

void cloud_time_sums(const Params& prm, const State& s, Diagnostics& d) {
  const auto& cvt = convection::cvt;
  for (int k = 1; k <= s.N; ++k) {
    d.CTEMPBAR(k) += s.CLDF(k);
    d.BTEMPBAR(k) += parcel_buoyancy(cvt.PARCEL_TV(k), s.T2(k), s.R2(k));
  }
  if (!in_final_window(prm, s)) return;
  for (int k = 1; k <= s.N; ++k) {
    d.FTBAR(k, 1) += s.FTADJ(k);
    d.CFRACBAR(k) += s.CLDF(k);
    d.CLQBAR(k) += s.CLDQ(k);
  }
}

void advection_time_sums(const Params&, const State& s, Diagnostics& d) {
  const auto& cvt = convection::cvt;
  for (int k = 1; k <= s.N; ++k) {
    d.TTEMPBAR(k) += s.T2(k);
    d.QTEMPBAR(k) += 1000.0f * s.R2(k);
    d.RHTEMPBAR(k) += s.R2(k) / std::fmax(s.RS(k), RS_FLOOR);
    d.MTEMPBAR(k) += cvt.UP_MASS_FLUX(k);
    d.MDTEMPBAR(k) += -cvt.PEN_MASS_FLUX(k);
    d.MPTEMPBAR(k) += -cvt.DD_MASS_FLUX(k);
  }
}

void sample(const Params& prm, State& s, Diagnostics& d) {
  if (!(s.SINCE_SAMPLE > prm.SAMPLE_INTERVAL - SAMPLE_MARGIN)) return;

  const float per_step = 1.0f / static_cast<float>(s.STEPS_SINCE_SAMPLE);
  s.SINCE_SAMPLE = 0.0f;
  s.NSAMPLE = s.NSAMPLE + 1;
  const int j = s.NSAMPLE;

  // Time series.
  d.GTIME(j) = s.CLOCK * PER_SECOND_TO_DAY;
  d.GTIMEM(j) = (s.CLOCK - 0.5f * prm.SAMPLE_INTERVAL) * PER_SECOND_TO_DAY;
  d.SWTOPTIME(j) = s.TOPSW;
  d.LWTOPTIME(j) = s.TOPLW;
  d.RAIN_EVAP(j, 1) = s.PRECIP_SUM * per_step;
  d.RAIN_EVAP(j, 2) = s.RHO_SURF * EVAPORATION_FACTOR * s.Q_EXCHANGE;
  d.SST_TS(j, 1) = s.THETA1 - KELVIN_TO_CELSIUS;
  d.SST_TS(j, 2) = s.TS1 - KELVIN_TO_CELSIUS;
  d.TQ(j, 1) = s.T2(TQ_LEVEL) - TQ_OFFSET;
  d.TQ(j, 2) = 1000.0f * s.R2(TQ_LEVEL);
  s.PRECIP_SUM = 0.0f;

  // Interval means of the state after the advection.
  const float percent_per_step = 100.0f * per_step;
  for (int k = 1; k <= s.N; ++k) {
    d.MPHOV(j, k) = d.MPTEMPBAR(k) * percent_per_step;
    d.MDHOV(j, k) = d.MDTEMPBAR(k) * percent_per_step;
    d.MHOV(j, k) = d.MTEMPBAR(k) * percent_per_step;
    d.RHHOV(j, k) = d.RHTEMPBAR(k) * percent_per_step;
    d.QHOV(j, k) = d.QTEMPBAR(k) * per_step;
    d.THOV(j, k) = d.TTEMPBAR(k) * per_step;
    d.MPTEMPBAR(k) = 0.0f;
    d.MDTEMPBAR(k) = 0.0f;
    d.MTEMPBAR(k) = 0.0f;
    d.RHTEMPBAR(k) = 0.0f;
    d.QTEMPBAR(k) = 0.0f;
    d.TTEMPBAR(k) = 0.0f;
  }
  // Interval means of the cloud-time sums; relative humidity clipped.
  for (int k = 1; k <= s.N; ++k) {
    d.BTIME(j, k) = d.BTEMPBAR(k) * per_step;
    d.CLDHOV(j, k) = d.CTEMPBAR(k) * per_step;
    d.BTEMPBAR(k) = 0.0f;
    d.CTEMPBAR(k) = 0.0f;
    d.RHHOV(j, k) = std::fmin(std::fmax(d.RHHOV(j, k), RH_MIN), RH_MAX);
  }

  s.STEPS_SINCE_SAMPLE = 0;
  potential_intensity(s, d.SST_TS(j, 2), d.VPOT(j), d.PPOT(j), d.TOUT(j));
}

}  // namespace ostrel::driver
