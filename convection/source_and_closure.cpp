// Source level, cloud base, lifted parcel, trigger, cloud top and the
// relaxed closure of the cloud-base mass flux.
#include <algorithm>
#include <cmath>

#include "convection/convect.h"
#include "convection/convect_work.h"
#include "convection/cvt.h"
#include "convection/tlift.h"

namespace ostrel::convection::detail {

namespace {

constexpr float HM_START = 1e12f;          // J/kg, start of the minimum search
constexpr float T_SOURCE_MIN = 250.0f;     // K, coldest acceptable source
constexpr float LCL_MIN = 200.0f;          // mb
constexpr float LCL_MAX = 2000.0f;         // mb (excluded)
constexpr float LATENT_BUOY = 2.432e-7f;   // 0.608 / 2.5e6
constexpr float EXCESS_FACTOR = 1.737f;
constexpr float EXCESS_MIN = 0.9f;         // K
constexpr float CLW_CRIT = 0.0011f;        // kg/kg at and above freezing
constexpr float CLW_CRIT_SLOPE = -1.0f / 55.0f;
constexpr float EP_MAX = 0.999f;
constexpr float CLW_FLOOR = 1e-8f;
constexpr float SIGP_VALUE = 0.12f;
constexpr float DIVISOR_MIN = 0.001f;
constexpr float CBMF_PER_K = 0.0015f;      // kg m-2 s-1 per K
constexpr float INV_RELAX_TIME = 1.0f / 6000.0f;  // 1/s

// Ends the call with a rejected parcel.
bool reject(const ConvectArgs& a, int status) {
  a.CONV_STATUS = status;
  a.CBMF = 0.0f;
  return false;
}

}  // namespace

bool source_and_closure(const ConvectArgs& a, ConvectWork& w) {
  const int nconv = a.NCONV;
  const Column& T2 = a.T2;
  const Column& R2 = a.R2;
  const Column& P = a.P;
  const HalfColumn& PH = a.PH;

  // Level of minimum moist static energy: only where it decreases from the
  // level below; the lowest of equal minima.
  float hmin = HM_START;
  int level = nconv;
  for (int k = 2; k <= nconv + 1; ++k) {
    if (w.HM(k) < hmin && w.HM(k) < w.HM(k - 1)) {
      hmin = w.HM(k);
      level = k;
    }
  }
  w.MIN_MSE_LEVEL = std::min(level, nconv - 1);

  // Source level: the lowest level of greatest positive moist static energy
  // below the minimum. Without any positive value the parcel starts from
  // level 1, which then has no humidity and is rejected as dry below.
  float hmax = 0.0f;
  w.SOURCE_LEVEL = 1;
  for (int k = 1; k <= w.MIN_MSE_LEVEL; ++k) {
    if (w.HM(k) > hmax) {
      w.SOURCE_LEVEL = k;
      hmax = w.HM(k);
    }
  }
  const int s = w.SOURCE_LEVEL;

  if (T2(s) < T_SOURCE_MIN) return reject(a, CONV_NONE);
  if (R2(s) <= 0.0f) return reject(a, CONV_NONE);
  if (w.MIN_MSE_LEVEL == nconv - 1) return reject(a, CONV_NONE);

  // Lifting condensation level.
  const float ts = T2(s);
  const float rh = R2(s) / a.RS(s);
  const float c = ts / ((1669.0f - ts) - 122.0f * rh);
  w.LCL_PRESSURE = P(s) * std::pow(rh, c);
  if (w.LCL_PRESSURE < LCL_MIN || w.LCL_PRESSURE >= LCL_MAX) {
    return reject(a, CONV_LCL_OUT);
  }
  const float plcl = w.LCL_PRESSURE;

  // Parcel excess from the surface buoyancy flux of the previous step.
  const float b = (a.SENSIBLE_FLUX / (CPD * T2(1)) + LATENT_BUOY * a.LATENT_FLUX) * RD;
  const float rho = (100.0f * P(1)) / (RD * T2(1));
  const float d = ((b / rho) * ts) * std::log(P(1) / plcl);
  w.PARCEL_EXCESS = std::max(EXCESS_FACTOR * std::cbrt(std::max(d, 0.0f)), EXCESS_MIN);

  // Cloud base: first level above the source above the condensation level.
  int cb = nconv - 1;
  for (int k = s + 1; k <= nconv; ++k) {
    if (P(k) < plcl) cb = std::min(cb, k);
  }
  w.CLOUD_BASE_LEVEL = cb;
  if (cb >= nconv - 1) return reject(a, CONV_BASE_TOO_HIGH);

  // Lift to the cloud base and load the parcel with its total water.
  a.CONV_STATUS = CONV_NONE;
  tlift(P, T2, R2, a.RS, w.GZ, cb, s, cvt.PARCEL_TV, cvt.PARCEL_T, w.CLW,
        a.MAXLEV, nconv, LIFT_TO_CLOUD_BASE);
  for (int k = s; k <= cb; ++k) {
    cvt.PARCEL_TV(k) = cvt.PARCEL_TV(k) - cvt.PARCEL_T(k) * R2(s);
  }

  // Trigger, only for a column without cloud.
  if (a.CBMF == 0.0f) {
    if (!(cvt.PARCEL_TV(cb) > w.TV(cb) - w.PARCEL_EXCESS)) {
      a.CONV_STATUS = CONV_NONE;
      return false;
    }
  }

  a.CONV_STATUS = CONV_COMPUTED;
  tlift(P, T2, R2, a.RS, w.GZ, cb, s, cvt.PARCEL_TV, cvt.PARCEL_T, w.CLW,
        a.MAXLEV, nconv, LIFT_ABOVE_BASE);

  // Precipitation efficiency and updraught area.
  for (int k = 1; k <= s; ++k) {
    w.EP(k) = 0.0f;
    w.SIGP(k) = SIGP_VALUE;
  }
  for (int k = s + 1; k <= nconv; ++k) {
    const float tc = cvt.PARCEL_T(k) - T0C;
    float crit = tc >= 0.0f ? CLW_CRIT : CLW_CRIT * (1.0f - tc * CLW_CRIT_SLOPE);
    crit = std::max(crit, 0.0f);
    float ep = EP_MAX * (1.0f - crit / std::max(w.CLW(k), CLW_FLOOR));
    ep = std::max(ep, 0.0f);
    w.EP(k) = std::min(ep, EP_MAX);
    w.SIGP(k) = SIGP_VALUE;
  }

  // Loading above the cloud base, and a dry-adiabatic extension to the top
  // of the range.
  for (int k = cb + 1; k <= nconv; ++k) {
    cvt.PARCEL_TV(k) = cvt.PARCEL_TV(k) - cvt.PARCEL_T(k) * R2(s);
  }
  cvt.PARCEL_TV(nconv + 1) =
      cvt.PARCEL_TV(nconv) - (w.GZ(nconv + 1) - w.GZ(nconv)) * INV_CPD;

  // Initial state of the mass-flux and downdraught stages.
  for (int k = 1; k <= nconv + 1; ++k) {
    w.HP(k) = w.H(k);
    w.NENT(k) = 0;
    cvt.RAIN_WATER(k) = 0.0f;
    w.EVAP(k) = 0.0f;
    cvt.FALL_SPEED(k) = FALL_SPEED_COLD;
    cvt.DD_MASS_FLUX(k) = 0.0f;
    w.M(k) = 0.0f;
    w.LVCP(k) = w.LV(k) / w.CPN(k);
  }
  for (int j = 1; j <= nconv + 1; ++j) {
    for (int i = 1; i <= nconv + 1; ++i) {
      w.QENT(i, j) = R2(j);
      w.ELIJ(i, j) = 0.0f;
      w.MENT(i, j) = 0.0f;
      cvt.MIX_FRACTION(i, j) = 0.0f;
    }
  }
  cvt.DD_Q(1) = R2(1);
  for (int k = 2; k <= nconv + 1; ++k) cvt.DD_Q(k) = R2(k - 1);

  // Level of neutral buoyancy and the fraction of the top layer.
  auto by = [&](int k) {
    return ((cvt.PARCEL_TV(k) - w.TV(k)) * (PH(k) - PH(k + 1))) / P(k);
  };
  float asum = 0.0f;
  float am = 0.0f;
  float bn = 0.0f;
  int top = cb + 1;
  w.LAST_BUOYANT_LEVEL = cb + 1;
  for (int k = cb + 1; k <= nconv - 1; ++k) {
    const float byk = by(k);
    asum = asum + byk;
    if (byk >= 0.0f) w.LAST_BUOYANT_LEVEL = k + 1;
    if (asum > 0.0f) {
      top = k + 1;
      bn = by(k + 1);
      am = asum;
    }
  }
  top = std::max(top, w.LAST_BUOYANT_LEVEL);
  cvt.TOP_LEVEL = top;
  const float a1 = bn + am;
  const float divisor = std::max(am - a1, DIVISOR_MIN);
  float fraction = -(a1 / divisor);
  fraction = std::min(fraction, 1.0f);
  w.TOP_LAYER_FRACTION = std::max(fraction, 0.0f);

  // Static energy of the parcel after its precipitation has fallen out.
  for (int k = cb; k <= top; ++k) {
    w.HP(k) = w.H(s) + ((w.LV(k) - CPV_MINUS_CPD * T2(k)) * w.EP(k)) * w.CLW(k);
  }

  // Closure: the cloud-base mass flux relaxes towards the buoyancy of the
  // parcel at the condensation level.
  const float ptv = cvt.PARCEL_TV(cb - 1);
  const float tp =
      ptv - ((RD * ptv) * (P(cb - 1) - plcl)) / (w.CPN(cb - 1) * P(cb - 1));
  const float te = w.TV(cb) + ((cvt.PARCEL_TV(cb) - cvt.PARCEL_TV(cb + 1)) *
                               (plcl - P(cb))) / (P(cb) - P(cb + 1));
  float pb = 0.0f;
  for (int k = s; k <= cb - 1; ++k) {
    pb = pb + (cvt.PARCEL_TV(k) - w.TV(k)) * (PH(k) - PH(k + 1));
  }
  pb = pb / (PH(s) - PH(cb));
  const float cbmf_old = a.CBMF;
  const float cbmf_new = std::max(
      CBMF_PER_K * (((w.PARCEL_EXCESS + tp) - te) + pb) +
          (1.0f - a.TIME_STEP * INV_RELAX_TIME) * cbmf_old,
      0.0f);
  a.CBMF = cbmf_new;
  if (cbmf_new == 0.0f && cbmf_old == 0.0f) return false;  // status stays 1
  return true;
}

}  // namespace ostrel::convection::detail
