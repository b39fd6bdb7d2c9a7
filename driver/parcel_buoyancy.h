// Virtual temperature of the diagnostics and the buoyancy of the convection's
// lifted parcel against it, shared by the interval and final-window sums.
#pragma once

namespace ostrel::driver {

// Virtual temperature (K) of air at temperature T (K) with specific humidity
// q (kg/kg); 1.6077899 is the reciprocal of 0.62197185.
inline float virtual_temperature(float T, float q) {
  return T * ((1.6077899f * q + 1.0f) - q);
}

// Parcel virtual temperature PARCEL_TV (K, with its water) less the
// environment's virtual temperature, K.
inline float parcel_buoyancy(float PARCEL_TV, float T, float q) {
  return PARCEL_TV - virtual_temperature(T, q);
}

}  // namespace ostrel::driver
