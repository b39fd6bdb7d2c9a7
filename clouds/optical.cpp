#include "clouds/optical.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/text.h"

namespace ostrel::clouds {

namespace {

constexpr float MIN_FRACTION = 0.001f;    // smaller cloud fractions are dropped
constexpr float T_ALL_ICE = 258.15f;      // K
constexpr float INV_MIXED_RANGE = 0.06666667f;  // 1/15 K
constexpr float T_MELT = 273.15f;         // K
constexpr float LAYER_PATH = 102.04081f;  // 1000/9.8: kg/kg x Pa to g/m2
constexpr float COLUMN_PATH = 0.10204081f;  // 1/9.8: kg/kg x Pa to kg/m2
constexpr float TC_MIN_RADIUS = -81.4f;   // C, below this the ice radius is fixed
constexpr float ICE_RADIUS_MIN = 3.5f;    // micrometres
constexpr float ICE_RADIUS_SLOPE = 0.71f; // micrometres per K
constexpr float ICE_RADIUS_0C = 61.29f;   // micrometres
constexpr float TAU_LIQ_NUM = 1.5f;
constexpr float TAU_LIQ_DEN = 2.0f;
constexpr float TAU_ICE_A = 2.431f;
constexpr float TAU_ICE_B = 0.003448f;
constexpr float EMI_LIQ = -0.13f;
constexpr float EMI_DIFFUSIVITY = 1.66f;
constexpr float EMI_ICE_B = 0.005f;

void print(const common::FreeStatement& s) {
  std::fputs(s.str().c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

void optical(const std::int32_t& NLEV, const Column& T2, const HalfColumn& PAPRS,
             const Column& /*PPLAY*/, Column& CLDFRAD, const Column& CLDQRAD, Column& CLDEMI,
             Column& CLDTAU, Column& CLDFICE, float& CLDCOVER, float& CLDPATH) {
  const int N = NLEV;

  for (int k = 1; k <= N; ++k) {
    const float T = T2(k);
    const float q = CLDQRAD(k);
    // A fraction that is not a number counts as no cloud.
    const float fc = std::fmax(CLDFRAD(k), MIN_FRACTION);

    const float fice = std::min(std::max(1.0f - (T - T_ALL_ICE) * INV_MIXED_RANGE, 0.0f), 1.0f);
    CLDFICE(k) = fice;

    // Layer water paths, g/m2.
    const float dp = PAPRS(k) - PAPRS(k + 1);
    const float liq = (((1.0f - fice) * LAYER_PATH) * q) * dp;
    const float ice = ((fice * LAYER_PATH) * q) * dp;

    const float Tc = T - T_MELT;
    const float radius = (Tc <= TC_MIN_RADIUS) ? ICE_RADIUS_MIN : Tc * ICE_RADIUS_SLOPE + ICE_RADIUS_0C;

    const float tau = (TAU_LIQ_NUM * liq) / TAU_LIQ_DEN + (TAU_ICE_A * (1.0f / radius) + TAU_ICE_B) * ice;
    const float emi = 1.0f - std::exp(liq * EMI_LIQ - (ice * EMI_DIFFUSIVITY) * ((1.0f / radius) + EMI_ICE_B));

    if (fc <= MIN_FRACTION) {
      CLDFRAD(k) = 0.0f;
      CLDTAU(k) = 0.0f;
      CLDEMI(k) = 0.0f;
    } else {
      CLDTAU(k) = tau;
      CLDEMI(k) = emi;
    }

    if (q == UNDEF) {
      print(common::FreeStatement().text("PB: CLDQ EQ UNDEF "));
      CLDTAU(k) = UNDEF;
      CLDEMI(k) = UNDEF;
    }
  }

  // Column cover by random overlap and column water path, from the top.
  float clear = 1.0f;
  float path = 0.0f;
  bool undefined = false;
  for (int k = N; k >= 1; --k) {
    if (CLDQRAD(k) == UNDEF || CLDFRAD(k) == UNDEF) {
      print(common::FreeStatement().text("PB: k, CLDF, CLDQ: ").i4(k).r4(CLDFRAD(k)).r4(CLDQRAD(k)));
      undefined = true;
    } else {
      clear = clear * (1.0f - CLDFRAD(k));
      path = path + ((CLDQRAD(k) * COLUMN_PATH) * CLDFRAD(k)) * (PAPRS(k) - PAPRS(k + 1));
    }
  }
  CLDCOVER = undefined ? UNDEF : 1.0f - clear;
  CLDPATH = undefined ? UNDEF : path;
}

}  // namespace ostrel::clouds
