// Dry adiabatic adjustment of the column and removal of the supersaturation
// it leaves near the ground.
#include <algorithm>
#include <cmath>

#include "convection/convect_work.h"

namespace ostrel::convection::detail {

namespace {

constexpr float P_REF = 1000.0f;       // mb, reference of the potential temperature
constexpr float P_MIXED_BASE = 948.0f; // mb, level 1 always mixes with levels below this height
constexpr float RS_VIRT = 0.608f;      // virtual factor of the saturation-humidity update

// Potential temperature of level k with its own humidity.
float potential_temperature(float t, float q, float p) {
  const float kappa = (RD * (1.0f - q) + RV * q) / (CPD * (1.0f - q) + CPV * q);
  return t * std::pow(P_REF / p, kappa);
}

float thv(const ConvectWork& w, const Column& R2, int k) {
  return virtual_temperature(w.TH(k), R2(k));
}

// Mix levels i..m to one humidity and one potential temperature, conserving
// the pressure-weighted humidity and the sum of heat capacity times
// temperature times thickness.
void mix_layer(const ConvectArgs& a, ConvectWork& w, int i, int m) {
  const HalfColumn& PH = a.PH;
  float e = 0.0f;
  float qsum = 0.0f;
  for (int j = i; j <= m; ++j) {
    const float dp = PH(j) - PH(j + 1);
    e = e + (cp_moist(a.R2(j)) * a.T2(j)) * dp;
  }
  for (int j = i; j <= m; ++j) qsum = qsum + a.R2(j) * (PH(j) - PH(j + 1));
  const float qm = qsum * (1.0f / (PH(i) - PH(m + 1)));
  for (int j = i; j <= m; ++j) a.R2(j) = qm;

  const float cpm = cp_moist(qm);
  const float kappa = (RD * (1.0f - qm) + RV * qm) / cpm;
  float wsum = 0.0f;
  for (int j = i; j <= m; ++j) {
    const float x = std::pow(0.001f * a.P(j), kappa);
    w.TOLD(j) = a.T2(j);
    a.T2(j) = x;
    wsum = wsum + (cpm * x) * (PH(j) - PH(j + 1));
  }
  const float tm = e / wsum;
  for (int j = i; j <= m; ++j) {
    w.TH(j) = tm;
    a.T2(j) = a.T2(j) * tm;
    const float told = w.TOLD(j);
    const float rs = a.RS(j);
    a.RS(j) = rs + ((((rs * (1.0f + RS_VIRT * rs)) * latent_heat(told)) *
                     (a.T2(j) - told)) /
                    (RV * (told * told)));
  }
}

// Remove the supersaturation of level j: condense to exact saturation
// along a linearised moist adiabat; returns the condensate in kg/kg.
float remove_supersaturation(const ConvectArgs& a, int j) {
  const float q = a.R2(j);
  const float qs = a.RS(j);
  const float t = a.T2(j);
  const float l = latent_heat(t);
  const float cpl = CPD * (1.0f - q) + CL * q;
  const float t1 = t + (l * (q - qs)) / (cpl + qs * ((l * l) / (RV * (t * t)) - LV_SLOPE));
  const float l1 = latent_heat(t1);
  const float q1 = (l * q - (t1 - t) * cpl) / l1;
  a.T2(j) = t1;
  a.R2(j) = q1;
  a.RS(j) = q1;
  return q - q1;
}

}  // namespace

void dry_adjustment(const ConvectArgs& a, ConvectWork& w) {
  const int nconv = a.NCONV;
  for (int k = 1; k <= nconv + 1; ++k) {
    w.TH(k) = potential_temperature(a.T2(k), a.R2(k), a.P(k));
  }

  a.PRECIP = 0.0f;
  if (nconv < 2) return;

  // One downward pass; each layer starts at level i.
  for (int i = nconv - 1; i >= 1; --i) {
    int m = 0;
    float s = thv(w, a.R2, i);
    for (int j = i + 1; j <= nconv; ++j) {
      const float thvj = thv(w, a.R2, j);
      s = s + thvj;
      if (thvj < s / static_cast<float>(j + 1 - i)) m = j;
      if (i == 1 && a.P(j) > P_MIXED_BASE) m = std::max(m, j);
    }
    if (m == 0) continue;

    // Mix, then grow the layer one level at a time while its top is
    // warmer (in virtual potential temperature) than the level above.
    // Potential temperatures exist up to level NCONV+1 only, so a layer
    // that has reached that level stops growing there.
    for (;;) {
      mix_layer(a, w, i, m);
      if (m >= nconv + 1) break;
      if (!(thv(w, a.R2, m) > thv(w, a.R2, m + 1))) break;
      m = m + 1;
    }
    if (i == 1) w.DRY_ADJ_TOP = m;
  }

  // Condensation of the supersaturation left in the layer mixed with level 1.
  if (w.DRY_ADJ_TOP > 1) {
    const float f = 8.64e9f / (G_RHOW * a.TIME_STEP);
    for (int j = 1; j <= w.DRY_ADJ_TOP; ++j) {
      if (a.R2(j) > a.RS(j)) {
        const float dq = remove_supersaturation(a, j);
        a.PRECIP = a.PRECIP + (f * (a.PH(j) - a.PH(j + 1))) * dq;
      }
    }
  }
}

}  // namespace ostrel::convection::detail
