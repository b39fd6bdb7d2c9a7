// Convective tendencies of temperature and humidity, rain at the ground,
// CFL test, the mass-flux diagnostics and the condensate for the cloud
// scheme.
#include <algorithm>
#include <cmath>

#include "convection/convect.h"
#include "convection/convect_work.h"
#include "convection/cvt.h"

namespace ostrel::convection::detail {

namespace {

constexpr float MB_TO_100PA = 0.01f;
constexpr float TWO_GRAV = 19.6f;
constexpr float RAIN_HEAT = 74.715004f;   // 0.05 x 1494.3
constexpr float INV_G_RHOW = 1.0f / 9800.0f;

void rain_at_ground(const ConvectArgs& a) {
  a.PRECIP = a.PRECIP + ((((cvt.FALL_SPEED(1) * DD_AREA) * cvt.RAIN_WATER(1)) * 3600.0f) *
                         24000.0f) * INV_G_RHOW;
}

void level_one(const ConvectArgs& a, ConvectWork& w, float rdt) {
  const Column& T = a.T2;
  const Column& q = a.R2;
  const int top = cvt.TOP_LEVEL;
  const float d1 = MB_TO_100PA / (a.PH(1) - a.PH(2));
  const float g1 = GRAV * d1;

  float am = 0.0f;
  if (w.SOURCE_LEVEL == 1) {
    for (int k = 2; k <= top; ++k) am = am + w.M(k);
  }
  if ((TWO_GRAV * d1) * am >= rdt) a.CONV_STATUS = CONV_CFL;

  const float ws = ((((CL_MINUS_CPD * cvt.FALL_SPEED(2)) * cvt.RAIN_WATER(2)) * (T(2) - T(1))) * d1) /
                   w.CPN(1);
  a.FT(1) = DD_AREA * (ws - w.LVCP(1) * w.EVAP(1)) +
            (g1 * am) * (((w.GZ(2) - w.GZ(1)) / w.CPN(1) + T(2)) - T(1));

  float fr = DD_AREA * w.EVAP(1);
  fr = fr + (g1 * cvt.DD_MASS_FLUX(2)) * (cvt.DD_Q(2) - q(1));
  fr = fr + (g1 * am) * (q(2) - q(1));
  for (int k = 2; k <= top; ++k) fr = fr + (g1 * w.MENT(k, 1)) * (w.QENT(k, 1) - q(1));
  a.FR(1) = fr;
}

// Upward mass flux through the top of each cloud level (what still mixes
// higher up, and every mixture formed at or below the level that detrains
// above it) and downward mass flux of mixtures through its bottom (every
// mixture formed at or above the level that detrains below it), levels
// 2..TOP_LEVEL.
//
// Each level's flux is a running sum whose terms come in a fixed order:
// formation level outer, detrainment level inner, both upward. Visiting the
// pairs (k, j) in that same order and adding each mixture to every level it
// crosses gives every level exactly the sequence of additions of a separate
// double loop per level, so the sums are the same to the last bit; the
// levels' independent sums simply run side by side.
void mass_flux_sums(const ConvectWork& w) {
  const int top = cvt.TOP_LEVEL;
  Column& UP = cvt.UP_MASS_FLUX;
  Column& DN = cvt.PEN_MASS_FLUX;

  for (int i = 2; i <= top; ++i) {
    float up = 0.0f;
    if (i >= w.SOURCE_LEVEL) {
      for (int k = i + 1; k <= top; ++k) up = up + w.M(k);
    }
    UP(i) = up;
    DN(i) = 0.0f;
  }
  float* const up = UP.data() - 1;  // up[i] is UP(i)
  float* const dn = DN.data() - 1;  // dn[i] is DN(i)
  for (int k = 1; k <= top; ++k) {
    for (int j = k + 1; j <= top; ++j) {
      // Formed at k, detrains at j above: crosses the tops of levels k..j-1.
      const float mu = w.MENT(k, j);
      for (int i = std::max(k, 2); i <= j - 1; ++i) up[i] = up[i] + mu;
      // Formed at j, detrains at k below: crosses the bottoms of levels k+1..j.
      const float md = w.MENT(j, k);
      for (int i = k + 1; i <= j; ++i) dn[i] = dn[i] + md;
    }
  }
}

void cloud_levels(const ConvectArgs& a, ConvectWork& w, float rdt) {
  const Column& T = a.T2;
  const Column& q = a.R2;
  const int top = cvt.TOP_LEVEL;
  const Column& rw = cvt.RAIN_WATER;
  const Column& fs = cvt.FALL_SPEED;
  const Column& dd = cvt.DD_MASS_FLUX;
  const Column& ddq = cvt.DD_Q;

  mass_flux_sums(w);

  for (int i = 2; i <= top; ++i) {
    const float di = MB_TO_100PA / (a.PH(i) - a.PH(i + 1));
    const float gi = GRAV * di;
    const float rcpn = 1.0f / w.CPN(i);
    const float cwi = (1.0f - w.EP(i)) * w.CLW(i);

    const float up = cvt.UP_MASS_FLUX(i);
    if ((TWO_GRAV * di) * up >= rdt) a.CONV_STATUS = CONV_CFL;
    const float dn = cvt.PEN_MASS_FLUX(i);

    const float evap_cooling = (-DD_AREA * w.LVCP(i)) * w.EVAP(i);
    const float transport =
        gi * (up * (((w.GZ(i + 1) - w.GZ(i)) * rcpn + T(i + 1)) - T(i)) -
              dn * ((T(i) - T(i - 1)) + (w.GZ(i) - w.GZ(i - 1)) * rcpn));
    const float detrain_rain =
        ((gi * w.MENT(i, i)) * ((w.HP(i) - w.H(i)) + (CPV_MINUS_CPD * T(i)) * (q(i) - w.QENT(i, i))) +
         (((RAIN_HEAT * fs(i + 1)) * rw(i + 1)) * (T(i + 1) - T(i))) * di) *
        rcpn;
    a.FT(i) = (evap_cooling + transport) + detrain_rain;

    float fr = gi * (up * (q(i + 1) - q(i)) - dn * (q(i) - q(i - 1)));
    float qcond = 0.0f;
    for (int k = 1; k <= i - 1; ++k) {
      const float aw = std::max(w.ELIJ(k, i) - cwi, 0.0f);
      fr = fr + (gi * w.MENT(k, i)) * ((w.QENT(k, i) - q(i)) - aw);
      qcond = (qcond - aw) + w.ELIJ(k, i);
    }
    for (int j = i; j <= top; ++j) fr = fr + (gi * w.MENT(j, i)) * (w.QENT(j, i) - q(i));
    fr = fr + DD_AREA * w.EVAP(i);
    fr = fr + gi * (dd(i + 1) * (ddq(i + 1) - q(i)) - dd(i) * (ddq(i) - q(i - 1)));
    a.FR(i) = fr;

    // Mean condensate of the mixtures detraining here; every pair counts.
    for (int j = i + 1; j <= top; ++j) qcond = qcond + w.ELIJ(j, i);
    if (w.NENT(i) == 0) qcond = qcond + cwi;
    const int nterms = (i - 1) + (top - i) + (w.NENT(i) == 0 ? 1 : 0);
    w.QCOND(i) = qcond;
    w.NQCOND(i) = static_cast<float>(nterms);
    if (w.NQCOND(i) != 0.0f) w.QCOND(i) = w.QCOND(i) / w.NQCOND(i);
  }
}

// Part of the tendencies of the cloud-top layer moves to the layer below,
// keeping the column integrals of enthalpy and water.
void top_layer(const ConvectArgs& a, const ConvectWork& w) {
  const int t = cvt.TOP_LEVEL;
  const float f = w.TOP_LAYER_FRACTION;
  const float fp = (f * (a.PH(t) - a.PH(t + 1))) / (a.PH(t - 1) - a.PH(t));
  a.FR(t - 1) = a.FR(t - 1) + ((w.LV(t) * fp) / w.LV(t - 1)) * a.FR(t);
  a.FT(t - 1) = a.FT(t - 1) + ((w.CPN(t) * fp) / w.CPN(t - 1)) * a.FT(t);
  a.FR(t) = a.FR(t) * (1.0f - f);
  a.FT(t) = a.FT(t) * (1.0f - f);
}

void enthalpy_correction(const ConvectArgs& a, const ConvectWork& w) {
  const int top = cvt.TOP_LEVEL;
  float e = 0.0f;
  for (int k = 1; k <= top; ++k) {
    e = e + (w.CPN(k) * a.FT(k) + w.LV(k) * a.FR(k)) * (a.PH(k) - a.PH(k + 1));
  }
  const float ec = e * (1.0f / (a.PH(1) - a.PH(top + 1)));
  for (int k = 1; k <= top; ++k) a.FT(k) = a.FT(k) - ec / w.CPN(k);
}

void entrainment_detrainment(const ConvectWork& w) {
  const int top = cvt.TOP_LEVEL;
  // Each formation level's sum runs over the detrainment levels upward; the
  // formation levels' sums run side by side.
  Column& E = cvt.ENTR_RATE;
  for (int i = 1; i <= top; ++i) E(i) = 0.0f;
  for (int j = 1; j <= top; ++j) {
    for (int i = 1; i <= top; ++i) E(i) = E(i) + w.MENT(i, j);
  }
  for (int i = 1; i <= top; ++i) E(i) = E(i) - w.MENT(i, i);
  for (int j = 1; j <= top; ++j) {
    float d = 0.0f;
    for (int i = 1; i <= top; ++i) d = d + w.MENT(i, j);
    cvt.DETR_RATE(j) = d;
  }
}

// Fractional area of the updraught and the condensate it hands to the
// cloud scheme.
void condensate(const ConvectArgs& a, ConvectWork& w) {
  const int top = cvt.TOP_LEVEL;
  const int cb = w.CLOUD_BASE_LEVEL;
  for (int k = 1; k <= MAXLEV; ++k) {
    w.MA(k) = 0.0f;
    w.WA(k) = 0.0f;
    w.SIGA(k) = 0.0f;
  }
  for (int k = w.SOURCE_LEVEL; k <= top; ++k) {
    float m = 0.0f;
    for (int j = k + 1; j <= top; ++j) m = m + w.M(j);
    w.MA(k) = m;
  }
  float ax = 0.0f;
  for (int i = cb; i <= top - 1; ++i) {
    ax = ax + ((RD * (cvt.PARCEL_TV(i) - w.TV(i))) * (a.PH(i) - a.PH(i + 1))) / a.P(i);
    w.AX(i) = ax;
    if (w.AX(i) > 0.0f) w.WA(i) = std::sqrt(2.0f * w.AX(i));
  }
  for (int k = 1; k <= a.NCONV; ++k) {
    if (w.WA(k) > 0.0f) {
      w.SIGA(k) = (((w.MA(k) * RD) / w.WA(k)) * cvt.PARCEL_TV(k)) / a.P(k);
    }
    w.SIGA(k) = std::min(w.SIGA(k), 1.0f);
    a.QCONDT(k) = (w.CLW(k) * w.SIGA(k)) * (1.0f - w.EP(k)) + (1.0f - w.SIGA(k)) * w.QCOND(k);
  }
}

}  // namespace

void tendencies(const ConvectArgs& a, ConvectWork& w) {
  if (w.DOWNDRAUGHT) rain_at_ground(a);
  const float rdt = 1.0f / a.TIME_STEP;
  level_one(a, w, rdt);
  cloud_levels(a, w, rdt);
  top_layer(a, w);
  enthalpy_correction(a, w);
  entrainment_detrainment(w);
  condensate(a, w);
}

}  // namespace ostrel::convection::detail
