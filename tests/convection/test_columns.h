// Constructed columns for the convection tests.
#pragma once

#include <algorithm>
#include <cmath>

#include "common/column.h"
#include "convection/convect.h"
#include "convection/cvt.h"

namespace ostrel::convection::testing {

// Saturation specific humidity over water at or above 0 C and over ice
// below, as the model's column uses it (kg/kg; T in K, p in mb).
inline float qsat(float t, float p) {
  const float tc = t - 273.15f;
  float es;
  if (tc >= 0.0f) {
    es = 6.112f * std::exp(17.67f * tc / (tc + 243.5f));
  } else {
    es = std::exp((23.33086f - 6111.728f / t) + 0.15215f * std::log(t));
  }
  es = std::min(es, p);
  return 0.62197185f * es / (p - 0.37802815f * es);
}

struct TestColumn {
  int N = 60;
  int NCONV = 55;
  Column T, R, RS, P;
  HalfColumn PH;

  // Half levels from the full levels, as the sounding input derives them.
  void set_half_levels() {
    for (int k = 2; k <= N; ++k) PH(k) = 0.5f * (P(k - 1) + P(k));
    PH(1) = 2.0f * P(1) - PH(2);
    PH(N + 1) = std::max(2.0f * PH(N) - PH(N - 1), 0.1f);
  }
  void set_saturation() {
    for (int k = 1; k <= N; ++k) RS(k) = qsat(T(k), P(k));
  }
  float dp(int k) const { return PH(k) - PH(k + 1); }
};

// Equivalent potential temperature of air at t (K), p (mb) with humidity q
// (approximate, double precision), used only to shape the test soundings.
inline double theta_e(double t, double p, double q) {
  return t * std::pow(1000.0 / p, 0.2854) * std::exp(2.5e6 * q / (1005.7 * t));
}

// A deep-convecting tropical column: N levels evenly spaced from 1010 mb to
// 10 mb. Surface air at t_surface with relative humidity 0.8 follows a dry
// adiabat to its condensation level and a pseudo-adiabat above it; the
// environment is that profile, `offset` kelvin colder above the
// condensation level and by roughly the water loading of the
// parcel, with a tropopause at 195 K near 110 mb and a warming
// stratosphere. The humidity is that of the surface air below the
// condensation level, then a relative humidity falling from 0.8 to 0.45
// in mid-troposphere, and a small fixed humidity above the tropopause.
inline TestColumn tropical_column(int n = 60, float t_surface = 300.0f,
                                  float offset = 1.0f) {
  TestColumn c;
  c.N = n;
  c.NCONV = n - 5;
  const double ptop = 10.0;
  const double psurf = 1010.0;
  const double q0 = 0.8 * qsat(t_surface, static_cast<float>(psurf));
  auto dry = [&](double p) { return t_surface * std::pow(p / psurf, 0.2854); };
  // Condensation level of the surface air, by bisection on pressure.
  double plo = 300.0, phi = psurf;
  for (int it = 0; it < 60; ++it) {
    const double mid = 0.5 * (plo + phi);
    if (qsat(static_cast<float>(dry(mid)), static_cast<float>(mid)) > q0) phi = mid; else plo = mid;
  }
  const double plcl = 0.5 * (plo + phi);
  const double te0 = theta_e(dry(plcl), plcl, q0);
  for (int k = 1; k <= n; ++k) {
    const double p = psurf - (psurf - ptop) * (k - 1) / (n - 1);
    c.P(k) = static_cast<float>(p);
    double t;
    if (p >= plcl) {
      t = dry(p);
    } else {
      double lo = 150.0, hi = 330.0;
      for (int it = 0; it < 60; ++it) {
        const double mid = 0.5 * (lo + hi);
        const double qs = qsat(static_cast<float>(mid), static_cast<float>(p));
        if (theta_e(mid, p, qs) > te0) hi = mid; else lo = mid;
      }
      // Colder than the pseudo-adiabat by the offset and by the loading
      // of a parcel that keeps its condensate, less a warming that grows
      // to 3 K at the tropopause (the reversibly lifted parcel is warmer
      // aloft than the pseudo-adiabat).
      const double tad = 0.5 * (lo + hi);
      const double clw = std::max(q0 - qsat(static_cast<float>(tad), static_cast<float>(p)), 0.0);
      t = tad - offset - tad * clw + 3.0 * (plcl - p) / (plcl - 110.0);
    }
    if (p < 110.0) t = 195.0 + 0.6 * (110.0 - p);
    c.T(k) = static_cast<float>(std::max(t, 195.0));
  }
  c.set_half_levels();
  c.set_saturation();
  for (int k = 1; k <= n; ++k) {
    const double p = c.P(k);
    double q;
    if (p >= plcl) {
      q = q0;
    } else {
      const double rh = p < 300.0 ? 0.45 : 0.8 - 0.35 * (plcl - p) / (plcl - 300.0);
      q = rh * c.RS(k);
    }
    if (p < 100.0) q = 3e-6;
    c.R(k) = static_cast<float>(std::max(q, 3e-6));
  }
  return c;
}

inline constexpr float kKappaDry = 287.04f / 1005.7f;

// Pressures of n levels: p1 at level 1, then p2 at level 2 and levels
// `step` mb apart above it.
inline void pressures(float* p, int n, float p1, float p2, float step) {
  p[0] = p1;
  for (int k = 2; k <= n; ++k) p[k - 1] = p2 - step * static_cast<float>(k - 2);
}

// A stable column on the given pressures, potential temperature rising by
// dtheta per level from theta1, at relative humidity rh.
inline TestColumn stable_column(const float* p, int n, float theta1, float dtheta, float rh) {
  TestColumn c;
  c.N = n;
  c.NCONV = n - 5;
  for (int k = 1; k <= n; ++k) {
    c.P(k) = p[k - 1];
    c.T(k) = (theta1 + dtheta * static_cast<float>(k - 1)) * std::pow(c.P(k) / 1000.0f, kKappaDry);
  }
  c.set_half_levels();
  c.set_saturation();
  for (int k = 1; k <= n; ++k) c.R(k) = rh * c.RS(k);
  return c;
}

// Fills every member of `cvt` with a marker value, so that what a call
// writes and what it leaves alone can be told apart.
inline constexpr float kMarker = 7.0f;
inline void mark_cvt() {
  cvt.PARCEL_TV.fill(kMarker);
  cvt.DD_MASS_FLUX.fill(kMarker);
  cvt.DD_Q.fill(kMarker);
  cvt.MIX_FRACTION.fill(kMarker);
  cvt.UP_MASS_FLUX.fill(kMarker);
  cvt.PEN_MASS_FLUX.fill(kMarker);
  cvt.ENTR_RATE.fill(kMarker);
  cvt.DETR_RATE.fill(kMarker);
  cvt.RAIN_WATER.fill(kMarker);
  cvt.TOP_LEVEL = 7;
  cvt.PARCEL_T.fill(kMarker);
  cvt.FALL_SPEED.fill(kMarker);
}

// Virtual temperature as the scheme evaluates it.
inline float virt(float t, float q) { return t * ((1.6077899f * q + 1.0f) - q); }

// Source level and cloud base of the last call's parcel, read from what the
// call left in `cvt` (marked before the call): the source is the lowest
// level with a parcel temperature, the cloud base the lowest level where
// the parcel is saturated, that is where its virtual temperature is not
// that of the unsaturated parcel loaded with the source humidity.
inline int source_level() {
  for (int k = 1; k <= MAXLEV; ++k) {
    if (cvt.PARCEL_T(k) != kMarker) return k;
  }
  return 0;
}
inline int cloud_base(const TestColumn& after) {
  const int s = source_level();
  if (s == 0) return 0;
  const float q0 = after.R(s);
  for (int k = s; k <= after.NCONV; ++k) {
    const float pt = cvt.PARCEL_T(k);
    if (cvt.PARCEL_TV(k) != pt * (1.0f + 1.6077899f * q0) - pt * q0) return k;
  }
  return 0;
}

// All outputs of one call.
struct ConvectResult {
  int status = -1;
  Column FT, FR, QCONDT;
  float precip = -1.0f;
  float dd_velocity = -1.0f, dd_tpert = -1.0f, dd_qpert = -1.0f;
  float sum1 = -1.0f, sum2 = -1.0f;
};

// Runs `convect` on the column (changed in place) with the given surface
// fluxes, time step and cloud-base mass flux (updated).
inline ConvectResult run(TestColumn& c, float& cbmf, float time_step = 300.0f,
                         float sensible = 0.0f, float latent = 0.0f) {
  static Column u, v, tracer, fu, fv, ftracer;
  ConvectResult r;
  const int maxlev = MAXLEV;
  const int ntracer = 0;
  // Fill the outputs with garbage so that clearing is visible.
  r.FT.fill(7.0f);
  r.FR.fill(7.0f);
  r.QCONDT.fill(7.0f);
  convect(c.T, c.R, c.RS, sensible, latent, u, v, tracer, c.P, c.PH, maxlev,
          c.NCONV, ntracer, time_step, r.status, r.FT, r.FR, fu, fv, ftracer,
          r.precip, r.dd_velocity, r.dd_tpert, r.dd_qpert, r.QCONDT, cbmf,
          r.sum1, r.sum2);
  return r;
}

}  // namespace ostrel::convection::testing
