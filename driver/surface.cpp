#include "driver/surface.h"

#include <cmath>

#include "driver/moist_heat_capacity.h"

namespace ostrel::driver {

namespace {

constexpr float kCelsiusToKelvin = 273.15f;
constexpr float kSurfacePressure = 1012.5f;     // mb
constexpr float kEsAt0C = 6.112f;               // mb
constexpr float kMagnusA = 17.67f;
constexpr float kMagnusB = 243.5f;              // C
constexpr float kIceA = 23.33086f;
constexpr float kIceB = 6111.728f;              // K
constexpr float kIceC = 0.15215f;
constexpr float kEpsilon = 0.62197185f;         // Rd / Rv
constexpr float kOneMinusEpsilon = 0.37802815f;
constexpr float kSaltEpsilon = 0.6095324f;      // 0.98 x Rd / Rv
constexpr float kKappa = 0.28541315f;           // Rd / cp
constexpr float kRd = 287.04f;                  // J/(kg K)
constexpr float kVirtual = 0.6077899f;          // Rv / Rd - 1
constexpr float kSensibleFactor = 120.684006f;  // 0.0012 x 1005.7 x 100
constexpr float kLatentFactor = 300000.0f;      // 0.0012 x 100 x 2.5e6
constexpr float kTendencyFactor = 0.011760001f; // 0.0012 x 9.8
constexpr float kLatent0 = 2501000.0f;          // J/kg at 273.15 K
constexpr float kLatentSlope = 630.0f;          // J/(kg K)
constexpr float kExchangeDensity = 0.120000005f;// 0.0012 x 100
constexpr float kMassPerMb = 10.204082f;        // 100 / 9.8, kg m-2 per mb
constexpr float kWaterDensity = 1000.0f;        // kg/m3
constexpr float kWaterHeat = 2500.0f;           // J/(kg K), mixed-layer value

}  // namespace

void surface_saturation(const float& TS2, float& QSAT_SURF) {
  const float tc = TS2 - kCelsiusToKelvin;
  const float es = kEsAt0C * std::exp(kMagnusA * tc / (tc + kMagnusB));
  QSAT_SURF = kSaltEpsilon * es / (kSurfacePressure - kOneMinusEpsilon * es);
}

void level_saturation(const int& N, const Column& T2, const Column& P, Column& RS) {
  for (int k = 1; k <= N; ++k) {
    const float tc = T2(k) - kCelsiusToKelvin;
    float es;
    if (tc >= 0.0f) {
      es = kEsAt0C * std::exp(kMagnusA * tc / (tc + kMagnusB));
    } else {
      es = std::exp((kIceA - kIceB / T2(k)) + kIceC * std::log(T2(k)));
    }
    // Capped at the level pressure; a vapour pressure that is not a number
    // (from a temperature that is not) gives way to the cap.
    es = std::fmin(es, P(k));
    RS(k) = kEpsilon * es / (P(k) - kOneMinusEpsilon * es);
  }
}

void bulk_surface_exchange(const Params& prm, State& s) {
  s.THETA1 = s.T2(1) * std::pow(kSurfacePressure / s.P(1), kKappa);
  s.GUST_WIND = std::sqrt(prm.SURF_WIND * prm.SURF_WIND + s.DD_VELOCITY * s.DD_VELOCITY);
  const float gust_excess = s.GUST_WIND - prm.SURF_WIND;
  s.RHO_SURF = kSurfacePressure / (kRd * s.THETA1 * (1.0f + kVirtual * s.R2(1)));
  s.T_EXCHANGE = (s.TS1 - s.THETA1) * s.GUST_WIND - s.DD_TPERT * gust_excess;
  s.Q_EXCHANGE = (s.QSAT_SURF - s.R1(1)) * s.GUST_WIND - s.DD_QPERT * gust_excess;
  s.SENSIBLE_FLUX = kSensibleFactor * s.RHO_SURF * s.T_EXCHANGE;
  s.LATENT_FLUX = kLatentFactor * s.RHO_SURF * s.Q_EXCHANGE;
  const float dp1 = s.PH(1) - s.PH(2);
  s.DT_SURF = s.T_EXCHANGE * kTendencyFactor * s.RHO_SURF / dp1;
  s.DQ_SURF = s.Q_EXCHANGE * kTendencyFactor * s.RHO_SURF / dp1;
}

void mixed_layer_tendency(const Params& prm, State& s) {
  const float latent_heat = kLatent0 - kLatentSlope * (s.T2(1) - kCelsiusToKelvin);
  const float loss =
      (moist_cp(s.R2(1)) * s.T_EXCHANGE + s.Q_EXCHANGE * latent_heat) * s.RHO_SURF * kExchangeDensity;
  float radiation = 0.0f;
  if (prm.RADINT == 'y') {
    radiation = s.SOLSW + s.SOLLW;
  } else {
    for (int k = 1; k <= s.N; ++k) {
      radiation = radiation + moist_cp(s.R1(k)) * kMassPerMb * s.RCOOL(k) * (s.PH(k) - s.PH(k + 1));
    }
  }
  s.SST_TENDENCY = (radiation - loss) / (prm.MIXED_LAYER_DEPTH * kWaterDensity * kWaterHeat);
}

}  // namespace ostrel::driver
