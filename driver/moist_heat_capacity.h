// Heat capacity of moist air as the driver uses it in the mixed-layer budget
// and in the conversion of the radiation's heating and cooling rates.
#pragma once

namespace ostrel::driver {

// J/(kg K), for specific humidity q (kg/kg).
inline float moist_cp(float q) {
  constexpr float kCpDry = 1005.7f;     // J/(kg K)
  constexpr float kCpVapour = 1870.0f;  // J/(kg K)
  return (1.0f - q) * kCpDry + kCpVapour * q;
}

}  // namespace ostrel::driver
