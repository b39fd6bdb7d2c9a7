// CAPE of a lifted parcel, with its level of neutral buoyancy.
#include "driver/cape.h"

#include <algorithm>
#include <cmath>

namespace ostrel::driver {

namespace {

// Gas constants and their ratio (dry air over water vapour).
constexpr float RD = 287.04f;    // J/(kg K)
constexpr float RV = 461.5f;     // J/(kg K)
constexpr float EPS = 0.62197185f;
constexpr float EPSI = 1.6077899f;
constexpr float KAPPA = 0.28541315f;  // Poisson exponent
constexpr float P_TOP = 59.0f;        // mb, lowest pressure used
constexpr float R_MIN = 1e-6f;        // kg/kg, rejection limit
constexpr float T_MIN = 200.0f;       // K, rejection limit
constexpr float T_TOL = 0.001f;       // K, moist iteration tolerance
constexpr int MAX_PASSES = 500;
constexpr int NO_LEVEL = 1000000;     // LOW_LEVEL before any level is used

// Parcel excess of density temperature over the environment, per level.
Arr1<float, MAXPARCEL> TVRDIF;

// Saturation vapour pressure over water, mb.
float es(float T) {
  return 6.112f * std::exp((17.67f * (T - 273.15f)) / ((T - 273.15f) + 243.5f));
}

// Latent heat, rising with temperature, J/kg.
float latent(float T) {
  const float Tc = T - 273.15f;
  return 2501000.0f - (-630.0f * Tc);
}

}  // namespace

void cape(const float& LIFT_T_in, const float& LIFT_R_in, const float& LIFT_P_in,
          const Column& ENV_T, const Column& ENV_R, const Column& ENV_P,
          const std::int32_t& /*ENV_DIM*/, const std::int32_t& NLIFT_in, const float& CONDREM_in,
          float& CAPE_OUT, float& NB_TEMP, std::int32_t& CAPESTAT) {
  // Private copies: the outputs are written before the inputs are done with.
  const float LIFT_T = LIFT_T_in;
  const float LIFT_R = LIFT_R_in;
  const float LIFT_P = LIFT_P_in;
  const std::int32_t NLIFT = NLIFT_in;
  const float CONDREM = CONDREM_in;
  const float ENV_T1 = ENV_T(1);

  CAPE_OUT = 0.0f;
  NB_TEMP = ENV_T1;
  if (LIFT_R < R_MIN || LIFT_T < T_MIN) {
    CAPESTAT = 0;
    return;
  }
  CAPESTAT = 1;

  // The parcel: heat capacity, vapour pressure, relative humidity, entropy.
  const float LIFT_CP = 2500.0f * LIFT_R + 1005.7f;
  const float LIFT_E = (LIFT_R / (LIFT_R + EPS)) * LIFT_P;
  const float LIFT_RH = std::min(LIFT_E / es(LIFT_T), 1.0f);
  const float L = latent(LIFT_T);
  const float LIFT_S = (std::log(LIFT_T) * LIFT_CP - RD * std::log(LIFT_P - LIFT_E)) +
                       LIFT_R * ((0.0f - RV * std::log(LIFT_RH)) + L / LIFT_T);

  // Lifting condensation level.
  const float LCL_P =
      std::pow(LIFT_RH, LIFT_T / ((1669.0f - LIFT_T) - 122.0f * LIFT_RH)) * LIFT_P;

  for (int j = 1; j <= NLIFT; ++j) TVRDIF(j) = 0.0f;
  int LOW_LEVEL = NO_LEVEL;

  for (int j = 1; j <= NLIFT; ++j) {
    const float p = ENV_P(j);
    if (!(p >= P_TOP && p < LIFT_P)) continue;
    LOW_LEVEL = std::min(LOW_LEVEL, j);
    float density_t = 0.0f;
    if (p >= LCL_P) {
      // Dry adiabat below the condensation level.
      const float parcel_t = LIFT_T * std::pow(p * (1.0f / LIFT_P), KAPPA);
      density_t = (parcel_t * (EPSI * LIFT_R + 1.0f)) / (1.0f + LIFT_R);
    } else {
      // Saturated temperature of the parcel's entropy at this pressure: a
      // Newton iteration from the environment's temperature, relaxed on its
      // first two passes.
      float TRY_T = ENV_T(j);
      const float e0 = es(TRY_T);
      float TRY_R = (EPS * e0) / (p - e0);
      int n = 0;
      for (;;) {
        ++n;
        const float Lt = latent(TRY_T);
        const float TRY_DSDT = ((Lt * Lt * TRY_R) / (RV * TRY_T * TRY_T) + LIFT_CP) * (1.0f / TRY_T);
        const float em = (p * TRY_R) / (EPS + TRY_R);
        const float TRY_S =
            (std::log(TRY_T) * LIFT_CP - RD * std::log(p - em)) + (Lt * TRY_R) * (1.0f / TRY_T);
        const float w = n <= 2 ? 0.3f : 1.0f;
        const float NEXT_T = ((LIFT_S - TRY_S) / TRY_DSDT) * w + TRY_T;
        if (!(std::fabs(NEXT_T - TRY_T) > T_TOL)) break;
        TRY_T = NEXT_T;
        const float e = es(NEXT_T);
        if (n > MAX_PASSES || e > p - 1.0f) {
          CAPESTAT = 2;
          CAPE_OUT = 0.0f;
          NB_TEMP = ENV_T1;
          return;
        }
        TRY_R = (EPS * e) / (p - e);
      }
      density_t =
          (TRY_T * (EPSI * TRY_R + 1.0f)) / (TRY_R * CONDREM + ((1.0f - CONDREM) * LIFT_R + 1.0f));
    }
    TVRDIF(j) = density_t - (ENV_T(j) * (EPSI * ENV_R(j) + 1.0f)) / (ENV_R(j) + 1.0f);
  }

  // Level of neutral buoyancy: the highest positively buoyant level.
  int NB_LEVEL = 1;
  for (int j = NLIFT; j >= LOW_LEVEL; --j) {
    if (TVRDIF(j) > 0.0f) {
      NB_LEVEL = j;
      break;
    }
  }
  if (LOW_LEVEL == NO_LEVEL || NB_LEVEL == 1) {
    CAPE_OUT = 0.0f;
    NB_TEMP = ENV_T1;
    CAPESTAT = 1;
    return;
  }

  // Positive and negative areas, trapezoidal in the logarithm of pressure.
  float POS_AREA = 0.0f;
  float NEG_AREA = 0.0f;
  for (int j = LOW_LEVEL + 1; j <= NB_LEVEL; ++j) {
    const float d = (RD * (TVRDIF(j - 1) + TVRDIF(j)) * (ENV_P(j - 1) - ENV_P(j))) /
                    (ENV_P(j - 1) + ENV_P(j));
    if (d > 0.0f) POS_AREA += d;
    if (d < 0.0f) NEG_AREA += -d;
  }

  // Bottom layer from the starting pressure, where the excess is zero.
  const float b = ((LIFT_P - ENV_P(LOW_LEVEL)) * RD) / (LIFT_P + ENV_P(LOW_LEVEL));
  POS_AREA += std::max(TVRDIF(LOW_LEVEL), 0.0f) * b;
  NEG_AREA += -std::min(TVRDIF(LOW_LEVEL), 0.0f) * b;

  // Partial layer above the level of neutral buoyancy.
  float TOP_AREA = 0.0f;
  if (NB_LEVEL < NLIFT) {
    const int k = NB_LEVEL;
    const float NB_P = (ENV_P(k + 1) * TVRDIF(k) - ENV_P(k) * TVRDIF(k + 1)) / (TVRDIF(k) - TVRDIF(k + 1));
    TOP_AREA = (RD * TVRDIF(k) * (ENV_P(k) - NB_P)) / (ENV_P(k) + NB_P);
    NB_TEMP = (ENV_T(k) * (NB_P - ENV_P(k + 1)) + ENV_T(k + 1) * (ENV_P(k) - NB_P)) /
              (ENV_P(k) - ENV_P(k + 1));
  } else {
    NB_TEMP = ENV_T(NLIFT);
  }

  const float total = (POS_AREA - NEG_AREA) + TOP_AREA;
  CAPE_OUT = total > 0.0f ? total : 0.0f;
}

}  // namespace ostrel::driver
