#include "radiation/orbite.h"

#include <cmath>

#include "radiation/yomcst.h"

namespace ostrel::radiation {

namespace {

constexpr float ECC = 0.016724f;             // eccentricity
constexpr float ONE_MINUS_ECC2 = 0.99972034f;  // 1 - e*e
constexpr float PERIHELION = 102.04f;        // longitude of perihelion, degrees
constexpr float PERIHELION_OPP = 282.04f;    // the same + 180 degrees
constexpr float EQUINOX_DAY = 81.0f;         // day of the vernal equinox
constexpr float DEG2RAD = 0.017453292f;
constexpr float RAD2DEG = 57.29578f;

// 282.04, 2 x 282.04 and 3 x 282.04 degrees in radians.
constexpr float PER1 = 4.9225268f;
constexpr float PER2 = 9.845054f;
constexpr float PER3 = 14.76758f;

// Equation of the centre: 2e - e^3/4, 5e^2/4, 13e^3/12.
constexpr float EQC1 = 0.03344683f;
constexpr float EQC2 = 3.496152e-4f;
constexpr float EQC3 = 5.0673693e-6f;
// Perihelion term: (e/2 + e^3/8)(1 + sqrt(1 - e^2)), (e^2/4)(1/2 + sqrt(1 - e^2)),
// (e^3/8)(1/3 + sqrt(1 - e^2)).
constexpr float PTC1 = 0.016724f;
constexpr float PTC2 = 1.0487479e-4f;
constexpr float PTC3 = 7.795135e-7f;

// Sine of a constant taken from the run-time library, as the rest of the
// orbit is, rather than folded by the compiler.
float runtime_sin(float x) {
  volatile float arg = x;
  return std::sin(static_cast<float>(arg));
}

}  // namespace

void orbite(const float& DAYNUM, float& SUNLON, float& SUNDIST) {
  yomcst.SECDAY = 86400.0f;
  yomcst.OBLIQ = 23.5f;
  yomcst.GRAV = 9.80665f;
  yomcst.CPDRY = 1004.7089f;

  // Shift of the mean anomaly at the equinox, degrees.
  const float s1 = runtime_sin(PER1);
  const float s2 = runtime_sin(PER2);
  const float s3 = runtime_sin(PER3);
  const float A = ((PTC1 * s1) - (PTC2 * s2)) + (PTC3 * s3);
  const float a = (A + A) * RAD2DEG;

  // Mean anomaly, radians: one degree per day.
  const float M = (((DAYNUM - EQUINOX_DAY) + a) - PERIHELION_OPP) * DEG2RAD;

  // True anomaly from the equation of the centre.
  float v = ((EQC2 * std::sin(M + M)) + (EQC1 * std::sin(M))) + (EQC3 * std::sin(3.0f * M));
  v = v + M;

  SUNLON = v * RAD2DEG + PERIHELION_OPP;
  SUNDIST = ONE_MINUS_ECC2 /
            (std::cos(((SUNLON - 180.0f) - PERIHELION) * DEG2RAD) * ECC + 1.0f);
}

}  // namespace ostrel::radiation
