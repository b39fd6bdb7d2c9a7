#include "convection/tlift.h"

#include <algorithm>
#include <cmath>

#include "convection/convect_work.h"

namespace ostrel::convection {

namespace {

using detail::CL;
using detail::CL_MINUS_CPD;
using detail::CPD;
using detail::INV_CPD;
using detail::RV;
using detail::T0C;
using detail::VIRT;

constexpr float EPS = 0.62197185f;    // gas constant ratio, dry air to vapour
constexpr float ONE_MINUS_EPS = 0.37802815f;
constexpr float T_FLOOR = 35.0f;      // K

// Saturated parcel at level k: two passes of a linearised energy balance
// starting from the environment's temperature and saturation humidity.
void saturated_step(int k, float e0, float q0, const Column& P,
                    const Column& TEMPERATURE, const Column& SAT_HUMIDITY,
                    const Column& GZ, Column& PARCEL_TV, Column& PARCEL_T,
                    Column& CLW) {
  const float te = TEMPERATURE(k);
  const float p = P(k);
  const float gk = GZ(k);
  const float lv = detail::latent_heat(te);
  const float dlv = (lv * lv) / (RV * (te * te));
  float t = te;
  float r = SAT_HUMIDITY(k);
  for (int pass = 0; pass < 2; ++pass) {
    const float a = CPD + dlv * r;
    const float e = ((CPD * t + (CL_MINUS_CPD * q0) * te) + lv * r) + gk;
    t = t + (e0 - e) / a;
    t = std::max(t, T_FLOOR);
    const float tc = t - T0C;
    float es;
    if (tc >= 0.0f) {
      es = 6.112f * std::exp((17.67f * tc) / (243.5f + tc));
    } else {
      es = std::exp((23.33086f - 6111.728f / t) + 0.15215f * std::log(t));
    }
    r = (EPS * es) / (p - ONE_MINUS_EPS * es);
  }
  const float pt = (((e0 - (CL_MINUS_CPD * q0) * te) - gk) - lv * r) * INV_CPD;
  PARCEL_T(k) = pt;
  CLW(k) = std::max(q0 - r, 0.0f);
  PARCEL_TV(k) = pt * (1.0f + r * (VIRT / (1.0f - q0)));
}

}  // namespace

void tlift(const Column& P, const Column& TEMPERATURE, const Column& HUMIDITY,
           const Column& SAT_HUMIDITY, const Column& GZ,
           const int& CLOUD_BASE_LEVEL, const int& SOURCE_LEVEL,
           Column& PARCEL_TV, Column& PARCEL_T, Column& CLW,
           [[maybe_unused]] const int& MAXLEV, const int& NCONV,
           const int& LIFT_MODE) {
  const int s = SOURCE_LEVEL;
  const int cb = CLOUD_BASE_LEVEL;
  const float t0 = TEMPERATURE(s);
  const float q0 = HUMIDITY(s);
  const float g0 = GZ(s);

  // Energy of the source parcel, its total water counted as liquid.
  const float e0 = ((CPD * (1.0f - q0) + CL * q0) * t0 + g0) +
                   detail::latent_heat(t0) * q0;
  const float cpp = detail::cp_moist(q0);
  const float rcpp = 1.0f / cpp;

  if (LIFT_MODE == LIFT_TO_CLOUD_BASE) {
    for (int k = 1; k <= cb - 1; ++k) CLW(k) = 0.0f;
    for (int k = s; k <= cb - 1; ++k) {
      PARCEL_T(k) = t0 - (GZ(k) - g0) * rcpp;
      PARCEL_TV(k) = PARCEL_T(k) * (1.0f + VIRT * q0);
    }
    saturated_step(cb, e0, q0, P, TEMPERATURE, SAT_HUMIDITY, GZ, PARCEL_TV,
                   PARCEL_T, CLW);
  } else if (LIFT_MODE == LIFT_ABOVE_BASE) {
    for (int k = cb + 1; k <= NCONV; ++k) {
      saturated_step(k, e0, q0, P, TEMPERATURE, SAT_HUMIDITY, GZ, PARCEL_TV,
                     PARCEL_T, CLW);
    }
  }
}

}  // namespace ostrel::convection
