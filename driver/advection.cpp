#include "driver/advection.h"

#include <algorithm>
#include <cmath>

namespace ostrel::driver {

namespace {

constexpr float kKappa = 0.28541315f;         // Rd / cp
constexpr float kInverseCp = 0.0009943323f;   // 1 / 1005.7
constexpr float kRd = 287.04f;                // J/(kg K)
constexpr float kInverseEpsilon = 1.6077899f; // Rv / Rd
constexpr float kWindowMargin = 10.0f;        // s

}  // namespace

void vertical_advection(const Params& prm, State& s) {
  const int N = s.N;
  const float c = std::cos(prm.OMEGA_FREQ * s.CLOCK);

  // Level 1: the surface terms, then descent from level 2.
  const float d1 = std::max(s.OMEGA(2), 0.0f) * c;
  s.FTNET(1) = s.FTNET(1) + s.DT_SURF +
               d1 * (kKappa * s.T2(1) * (1.0f + kInverseEpsilon * s.R2(1)) / (s.P(1) * (1.0f + s.R2(1))) -
                     (s.T2(1) - s.T2(2)) / (s.P(1) - s.P(2)));
  s.FRNET(1) = s.FRNET(1) + s.DQ_SURF - d1 * (s.R2(1) - s.R2(2)) / (s.P(1) - s.P(2));

  const bool in_window = s.CLOCK > (prm.RUN_LENGTH - kWindowMargin) - prm.AVG_PERIOD;
  for (int j = 2; j <= N - 1; ++j) {
    const float d = std::max(s.OMEGA(j + 1), 0.0f) * c;
    const float a = std::min(s.OMEGA(j), 0.0f) * c;
    const float adiabatic =
        kRd * s.T2(j) * (1.0f + kInverseEpsilon * s.R2(j)) / (s.P(j) * (1.0f + s.R2(j)));
    const float advect_t = (d + a) * kInverseCp * adiabatic -
                           (s.T2(j) - s.T2(j + 1)) * d / (s.P(j) - s.P(j + 1)) -
                           (s.T2(j - 1) - s.T2(j)) * a / (s.P(j - 1) - s.P(j));
    const float advect_q = -((s.R2(j) - s.R2(j + 1)) * d / (s.P(j) - s.P(j + 1))) -
                           (s.R2(j - 1) - s.R2(j)) * a / (s.P(j - 1) - s.P(j));
    s.FTNET(j) = s.FTNET(j) + advect_t;
    s.FRNET(j) = s.FRNET(j) + advect_q;
    if (in_window) s.FTBAR_ADV(j) = s.FTBAR_ADV(j) + advect_t;
  }
}

}  // namespace ostrel::driver
