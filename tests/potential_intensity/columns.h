// Test columns for the potential-intensity parcel routine: a tropical
// sounding on a moist adiabat, and columns whose parcel buoyancy is chosen
// level by level.
#pragma once

#include <cmath>
#include <vector>

#include "common/column.h"
#include "driver/state.h"

namespace pi_test {

inline double es_mb(double T) {
  const double tc = T - 273.15;
  return 6.112 * std::exp(17.67 * tc / (tc + 243.5));
}

// Entropy of saturated air at (T, p) for a parcel of total water rt, in the
// parcel routine's reversible form (heat capacity 1005.7 + 2500 rt).
inline double saturated_entropy(double T, double p, double rt) {
  const double e = es_mb(T);
  const double rs = 0.62197185 * e / (p - e);
  const double L = 2501000.0 + 630.0 * (T - 273.15);
  return std::log(T) * (1005.7 + 2500.0 * rt) - 287.04 * std::log(p - e) + L * rs / T;
}

// Entropy of a parcel (T, r) at p, possibly unsaturated.
inline double parcel_entropy(double T, double r, double p) {
  const double e = r / (r + 0.62197185) * p;
  const double rh = std::min(e / es_mb(T), 1.0);
  const double L = 2501000.0 + 630.0 * (T - 273.15);
  return (std::log(T) * (1005.7 + 2500.0 * r) - 287.04 * std::log(p - e)) +
         r * (-461.5 * std::log(rh) + L / T);
}

// Temperature of saturated air at p with entropy s (bisection).
inline double saturated_temperature(double s, double p, double rt) {
  double lo = 120.0;
  double hi = 400.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (es_mb(mid) > p - 1.0 || saturated_entropy(mid, p, rt) > s) hi = mid;
    else lo = mid;
  }
  return 0.5 * (lo + hi);
}

// Parcel (T, r) lifted from p0 to p: dry adiabat down to the pressure of its
// lifting condensation level (the empirical formula of the parcel routine),
// saturated at its entropy above. Returns the temperature and sets rs.
inline double lifted_temperature(double T, double r, double p0, double p, double* rs_out) {
  const double e0 = r / (r + 0.62197185) * p0;
  const double rh = std::min(e0 / es_mb(T), 1.0);
  const double lcl = std::pow(rh, T / ((1669.0 - T) - 122.0 * rh)) * p0;
  if (p >= lcl) {
    *rs_out = r;
    return T * std::pow(p / p0, 0.28541315);
  }
  const double Ts = saturated_temperature(parcel_entropy(T, r, p0), p, r);
  const double e = es_mb(Ts);
  *rs_out = 0.62197185 * e / (p - e);
  return Ts;
}

// A tropical column of n levels (NCONV = n - 5): surface air t_air (K) with
// humidity q_air at 1008 mb, on the moist adiabat of that air up to a
// tropopause of t_trop, isothermal above it; relative humidity 80% in the
// lower and 50% in the upper troposphere; 59 mb reached by level NCONV. The
// adiabat is that of air of humidity q_adiabat (q_air when not given).
inline void tropical_column(ostrel::driver::State& s, double t_air, double q_air,
                            double t_trop = 197.0, int n = 60, double q_adiabat = -1.0) {
  if (q_adiabat < 0.0) q_adiabat = q_air;
  s.N = n;
  s.NCONV = n - 5;
  const double p_bottom = 1008.0;
  const double p_conv_top = 60.0;
  for (int k = 1; k <= n; ++k) {
    double p;
    if (k <= s.NCONV) {
      p = p_bottom - (p_bottom - p_conv_top) * (k - 1) / (s.NCONV - 1);
    } else {
      p = p_conv_top * (n - k + 1) / 6.0;  // 50, 40, ... 10 mb
    }
    s.P(k) = static_cast<float>(p);
    double rs = 0.0;
    double T = k == 1 ? t_air : lifted_temperature(t_air, q_adiabat, p_bottom, p, &rs);
    if (T < t_trop) T = t_trop;
    s.T2(k) = static_cast<float>(T);
    if (k == 1) {
      s.R2(k) = static_cast<float>(q_air);
    } else {
      const double e = es_mb(T);
      const double rh = p > 500.0 ? 0.8 : 0.5;
      const double r = p > 120.0 ? rh * 0.62197185 * e / (p - e) : 3e-6;
      s.R2(k) = static_cast<float>(std::max(r, 3e-6));
    }
  }
  s.T1 = s.T2;
  s.R1 = s.R2;
}

}  // namespace pi_test
