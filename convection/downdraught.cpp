// Unsaturated downdraught driven by the evaporation of the convective rain,
// and the gust quantities it hands to the surface fluxes.
#include <algorithm>
#include <cmath>

#include "convection/convect_work.h"
#include "convection/cvt.h"

namespace ostrel::convection::detail {

namespace {

constexpr float EP_TOP_MIN = 1e-4f;        // smallest efficiency at the cloud top
constexpr float T_WARM_RAIN = 273.0f;      // K
constexpr float EVAP_COEF_WARM = 0.9f;
constexpr float EVAP_COEF_COLD = 0.6f;
constexpr float FALL_SPEED_WARM = 50.0f;   // Pa/s
constexpr float INV_AREA = 20.0f;          // 1 / 0.05; also the flux inertia, mb
constexpr float MASS_PER_MB = 0.5102041f;  // 100 x 0.05 / 9.8
constexpr float DHDP_MIN = 10.0f;          // J/kg per mb
constexpr float SURFACE_RAMP = 0.949f;     // fraction of P(1) below which the flux ramps
constexpr float VELOCITY_FACTOR = 28.703999f;
constexpr float TPERT_PER_QPERT = 2486.825f;  // K per kg/kg

void downdraught_profiles(const ConvectArgs& a, ConvectWork& w) {
  const Column& T2 = a.T2;
  const Column& R2 = a.R2;
  const Column& RS = a.RS;
  const Column& P = a.P;
  const HalfColumn& PH = a.PH;
  const int top = cvt.TOP_LEVEL;
  Column& dd = cvt.DD_MASS_FLUX;
  Column& ddq = cvt.DD_Q;

  int jramp = 2;
  for (int i = top; i >= 1; --i) {
    const float cwi = (1.0f - w.EP(i)) * w.CLW(i);

    // Rain shed into the downdraught at level i.
    float wd = ((GRAV * w.EP(i)) * w.M(i)) * w.CLW(i);
    for (int j = 1; j <= i - 1; ++j) {
      wd = wd + (GRAV * std::max(w.ELIJ(j, i) - cwi, 0.0f)) * w.MENT(j, i);
    }

    float coef;
    float v;
    if (T2(i) > T_WARM_RAIN) {
      coef = EVAP_COEF_WARM;
      v = FALL_SPEED_WARM;
    } else {
      coef = EVAP_COEF_COLD;
      v = FALL_SPEED_COLD;
    }
    cvt.FALL_SPEED(i) = v;

    // Evaporation and rain water.
    const float qsm = (R2(i) + ddq(i + 1)) * 0.5f;
    float ea = (((RS(i) - qsm) * PH(i)) / ((2000.0f * PH(i)) * RS(i) + 10000.0f)) * coef;
    ea = std::max(ea, 0.0f);
    const float sg = std::min(std::max(w.SIGP(i), 0.0f), 1.0f);
    const float b = (((100.0f * (PH(i) - PH(i + 1))) * (1.0f / v)) * sg) * ea;
    const float d = (4.0f / v) * (cvt.RAIN_WATER(i + 1) * cvt.FALL_SPEED(i + 1) + INV_AREA * wd);
    const float r = 0.5f * (std::sqrt(d + b * b) - b);
    w.EVAP(i) = (sg * ea) * r;
    cvt.RAIN_WATER(i) = r * r;

    // Mass flux balancing the evaporative cooling, with inertia, ramped to
    // zero at the surface.
    if (i >= 2) {
      float g = (w.H(i) - w.H(i - 1)) / (P(i - 1) - P(i));
      g = std::max(g, DHDP_MIN);
      float mp = ((w.LV(i) * MASS_PER_MB) * w.EVAP(i)) / g;
      mp = std::max(mp, 0.0f);
      const float f = INV_AREA / (PH(i - 1) - PH(i));
      dd(i) = (mp + dd(i + 1) * f) / (f + 1.0f);
      if (P(i) > SURFACE_RAMP * P(1)) {
        jramp = std::max(jramp, i);
        dd(i) = ((P(1) - P(i)) * dd(jramp)) / (P(1) - P(jramp));
      }
    }

    // Humidity of the downdraught air, held to the saturation humidity of
    // the level below.
    if (i < top) {
      const float qcap = i >= 2 ? RS(i - 1) : RS(1);
      if (dd(i) > dd(i + 1)) {
        const float u = 1.0f / dd(i);
        const float rat = dd(i + 1) * u;
        ddq(i) = (((PH(i) - PH(i + 1)) * MASS_PER_MB) * (w.EVAP(i) * u) +
                  ddq(i + 1) * rat) +
                 R2(i) * (1.0f - rat);
      } else if (dd(i + 1) > 0.0f) {
        ddq(i) = (((w.GZ(i + 1) - w.GZ(i)) +
                   ddq(i + 1) * (w.LV(i + 1) + CL_MINUS_CPD * T2(i + 1))) +
                  CPD * (T2(i + 1) - T2(i))) /
                 (w.LV(i) + CL_MINUS_CPD * T2(i));
      }
      ddq(i) = std::max(std::min(ddq(i), qcap), 0.0f);
    }
  }
}

}  // namespace

void downdraught(const ConvectArgs& a, ConvectWork& w) {
  const int top = cvt.TOP_LEVEL;
  w.DOWNDRAUGHT = w.EP(top) >= EP_TOP_MIN;
  if (w.DOWNDRAUGHT) downdraught_profiles(a, w);

  const int cb = w.CLOUD_BASE_LEVEL;
  a.DD_VELOCITY = ((std::fabs(cvt.DD_MASS_FLUX(cb)) * VELOCITY_FACTOR) * a.T2(cb)) /
                  (a.P(cb) * DD_AREA);
  a.DD_QPERT = 0.5f * (cvt.DD_Q(1) - a.R2(1));
  a.DD_TPERT = a.DD_QPERT * TPERT_PER_QPERT;
}

}  // namespace ostrel::convection::detail
