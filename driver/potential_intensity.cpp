// Potential intensity: maximum wind, minimum central pressure and outflow
// temperature from the CAPE of parcels lifted from a trial central pressure,
// iterated until the pressure settles.
#include "driver/potential_intensity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "driver/cape.h"

namespace ostrel::driver {

namespace {

constexpr float EPS = 0.622f;            // gas-constant ratio of this iteration
constexpr float EPS_P_REF = 629.77496f;  // 0.622 x 1012.5 in single precision
constexpr float EPSI = 1.607717f;        // 1 / 0.622
constexpr float P_REF = 1012.5f;         // mb, ambient surface pressure
constexpr float RD = 287.04f;            // J/(kg K)
constexpr float P_FIRST = 950.0f;        // mb, first trial pressure
constexpr float P_CAP = 1000.0f;         // mb, highest starting pressure
constexpr float W_PASS = 0.45f;          // weight of the saturated energy in a pass
constexpr float W_FINAL = 0.67499995f;   // ... and in the final pressure
constexpr float P_TOL = 0.2f;            // mb
constexpr float P_GIVE_UP = 400.0f;      // mb
constexpr int MAX_PASSES = 1000;
constexpr std::int32_t ENV_DIM = MAXLEV;
constexpr float CONDREM = 0.0f;

}  // namespace

void potential_intensity(const State& s, const float& SST_C, float& VPOT, float& PPOT, float& TOUT) {
  const float SST_K = SST_C + 273.15f;
  const float Tc = SST_C;
  const float ES_SST = 6.112f * std::exp((17.67f * Tc) / (Tc + 243.5f));
  const float q = s.R2(1);
  const float T_AIR = s.T2(1);
  float TRIAL_P = P_FIRST;

  float CAPE_SURF = 0.0f;
  float nb_unused = 0.0f;
  std::int32_t status = 0;
  cape(s.T2(1), s.R2(1), s.P(1), s.T2, s.R2, s.P, ENV_DIM, s.NCONV, CONDREM, CAPE_SURF, nb_unused,
       status);

  float PI_RATIO = 0.0f;
  float ENERGY_SAT = 0.0f;
  float OUTFLOW_T = 0.0f;
  for (int PI_PASS = 1;; ++PI_PASS) {
    const float START_P = std::min(TRIAL_P, P_CAP);

    // Level-1 air brought to the starting pressure with its vapour pressure
    // at the reference pressure.
    const float R_ENV = (EPS_P_REF * q) / ((EPS + q) * START_P - q * P_REF);
    float CAPE_ENV = 0.0f;
    float NB_TEMP_ENV = 0.0f;
    cape(T_AIR, R_ENV, START_P, s.T2, s.R2, s.P, ENV_DIM, s.NCONV, CONDREM, CAPE_ENV, NB_TEMP_ENV,
         status);
    PI_RATIO = SST_K / NB_TEMP_ENV;

    // Air saturated at the sea-surface temperature.
    const float R_SAT = (EPS * ES_SST) / (START_P - ES_SST);
    float CAPE_SAT = 0.0f;
    float NB_TEMP_SAT = 0.0f;
    cape(SST_K, R_SAT, START_P, s.T2, s.R2, s.P, ENV_DIM, s.NCONV, CONDREM, CAPE_SAT, NB_TEMP_SAT,
         status);
    OUTFLOW_T = (NB_TEMP_ENV + NB_TEMP_SAT) * 0.5f;

    const float ENERGY_ENV = CAPE_ENV - CAPE_SURF;
    ENERGY_SAT = CAPE_SAT - CAPE_ENV;

    const float TV_AIR = (T_AIR * (EPSI * q + 1.0f)) / (1.0f + q);
    const float TV_SAT = ((EPSI * R_SAT + 1.0f) * SST_K) / (1.0f + R_SAT);
    const float RT_MEAN = ((TV_AIR + TV_SAT) * 0.5f) * RD;

    float X = ENERGY_ENV + (W_PASS * PI_RATIO) * ENERGY_SAT;
    if (!(X > 0.0f)) X = 0.0f;  // a NaN too
    const float NEW_P = P_REF * std::exp(-(X * (1.0f / RT_MEAN)));

    if (!(std::fabs(NEW_P - TRIAL_P) > P_TOL)) {
      float Y = ENERGY_ENV + (W_FINAL * PI_RATIO) * ENERGY_SAT;
      if (!(Y > 0.0f)) Y = 0.0f;
      PPOT = P_REF * std::exp(-(Y * (1.0f / RT_MEAN)));
      break;
    }
    TRIAL_P = NEW_P;
    if (PI_PASS > MAX_PASSES || NEW_P < P_GIVE_UP) {
      PPOT = P_REF;
      break;
    }
  }

  const float E = ENERGY_SAT < 0.0f ? 0.0f : ENERGY_SAT;
  VPOT = std::sqrt((PI_RATIO * 0.9f) * E) * 0.8f;
  TOUT = OUTFLOW_T;
}

}  // namespace ostrel::driver
