// Distribution of the cloud-base mass flux over the cloud and the spectrum
// of mixtures of parcel and environmental air.
#include <algorithm>
#include <cmath>

#include "convection/convect_work.h"
#include "convection/cvt.h"

namespace ostrel::convection::detail {

namespace {

constexpr float THICKNESS_WEIGHT = 0.03f;   // K per mb
constexpr float D_MIN = 0.01f;              // J/kg, smallest divisor magnitude
constexpr float ACCEPT_MAX = 0.9f;          // largest accepted fraction (excluded)
constexpr float RV_CPD = 464130.56f;        // 461.5 x 1005.7
constexpr float W_FLOOR = 1e-21f;
constexpr float MASS_MIN = 1e-18f;

// Work profiles of the spectrum, by level of detrainment.
Column BJ;
Column CWJ;
// First guesses of the mixtures of one formation level, by level of
// detrainment: numerator and denominator of the fraction, the fraction, the
// mixture's total water and its condensate.
Column AN, DN, S, QM, E;

float guarded(float d) { return std::fabs(d) < D_MIN ? D_MIN : d; }

bool accepted(float s) { return s > 0.0f && s < ACCEPT_MAX; }

// Total water of the parcel at level i after its precipitation.
float parcel_water(const ConvectArgs& a, const ConvectWork& w, int i) {
  return a.R2(w.SOURCE_LEVEL) - w.EP(i) * w.CLW(i);
}

// Level i detrains its whole mass flux undiluted at its own level.
void detrain_undiluted(const ConvectArgs& a, ConvectWork& w, int i) {
  w.MENT(i, i) = w.M(i);
  w.QENT(i, i) = parcel_water(a, w, i);
  w.ELIJ(i, i) = w.CLW(i);
  cvt.MIX_FRACTION(i, i) = 1.0f;
}

}  // namespace

void mixing_spectrum(const ConvectArgs& a, ConvectWork& w) {
  const Column& T2 = a.T2;
  const Column& R2 = a.R2;
  const Column& RS = a.RS;
  const HalfColumn& PH = a.PH;
  const int cb = w.CLOUD_BASE_LEVEL;
  const int top = cvt.TOP_LEVEL;
  const int lb = w.LAST_BUOYANT_LEVEL;
  auto& mix = cvt.MIX_FRACTION;

  // Mass flux per level: the cloud-base flux shared in proportion to the
  // parcel's buoyancy plus a thickness term.
  w.M(cb) = 0.0f;
  float sum = 0.0f;
  for (int i = cb + 1; i <= top; ++i) {
    const int k = std::min(i, lb);
    const float weight =
        std::fabs(w.TV(k) - cvt.PARCEL_TV(k)) + THICKNESS_WEIGHT * (PH(k) - PH(k + 1));
    sum = sum + weight;
    w.M(i) = a.CBMF * weight;
  }
  const float rsum = 1.0f / sum;
  for (int i = cb + 1; i <= top; ++i) w.M(i) = w.M(i) * rsum;

  // Per level of detrainment: the factor that turns a supersaturation into
  // condensate, and the condensed water the parcel keeps there.
  for (int j = cb; j <= top; ++j) {
    BJ(j) = ((w.LV(j) * w.LV(j)) * RS(j)) / ((RV_CPD * T2(j)) * T2(j)) + 1.0f;
    CWJ(j) = (1.0f - w.EP(j)) * w.CLW(j);
  }

  // Mixtures formed at level i that are neutrally buoyant at level j.
  for (int i = cb + 1; i <= top; ++i) {
    const float qp = parcel_water(a, w, i);
    // First guess of every level's mixture, the levels side by side; the
    // air of level i itself is an undiluted mixture.
    for (int j = cb; j <= top; ++j) {
      const float an = (w.H(j) - w.HP(i)) + (CPV_MINUS_CPD * T2(j)) * (qp - R2(j));
      const float dn = (w.H(i) - w.HP(i)) + (CPV_MINUS_CPD * T2(j)) * (qp - R2(i));
      const float s = an / guarded(dn);
      AN(j) = an;
      DN(j) = dn;
      S(j) = s;
      QM(j) = s * R2(i) + (1.0f - s) * qp;
      E(j) = (QM(j) - RS(j)) / BJ(j);
    }
    S(i) = 1.0f;
    QM(i) = S(i) * R2(i) + (1.0f - S(i)) * qp;
    E(i) = (QM(i) - RS(i)) / BJ(i);

    for (int j = cb; j <= top; ++j) {
      const float bj = BJ(j);
      const float cwj = CWJ(j);
      const float an = AN(j);
      const float dn = DN(j);
      float s = S(j);
      float qm = QM(j);
      float e = E(j);

      if (j > i && (s < 0.0f || s > 1.0f || e > cwj)) {
        const float an2 = an - w.LV(j) * ((qp - RS(j)) - bj * cwj);
        const float dn2 = dn + w.LV(j) * (R2(i) - qp);
        s = an2 / guarded(dn2);
        qm = s * R2(i) + (1.0f - s) * qp;
        e = (qm - RS(j)) - (bj - 1.0f) * cwj;
      }

      if (accepted(s)) {
        w.NENT(i) = w.NENT(i) + 1;
        w.QENT(i, j) = qm;
        w.ELIJ(i, j) = std::max(e, 0.0f);
        w.MENT(i, j) = w.M(i) / (1.0f - s);
      }
      mix(i, j) = std::min(std::max(s, 0.0f), 1.0f);
    }
  }

  for (int i = cb + 1; i <= top; ++i) {
    if (w.NENT(i) == 0) detrain_undiluted(a, w, i);
  }

  // Weights of a uniform distribution of the fractions of environmental air.
  mix(top, top) = 1.0f;
  for (int i = cb + 1; i <= top; ++i) {
    if (w.NENT(i) <= 0) continue;
    const float qp = parcel_water(a, w, i);
    const float hdiff = w.H(i) - w.HP(i);
    const float an = hdiff - w.LV(i) * (qp - RS(i));
    const float dn = guarded(hdiff + w.LV(i) * (R2(i) - qp));
    float sc = an / dn;
    const float excess = (qp - RS(i)) + (R2(i) - qp) * sc;
    if (excess < 0.0f) sc = 1.0f;
    sc = std::max(sc, 0.0f);

    float smin = 1.0f;
    float wsum = 0.0f;
    for (int j = cb; j <= top; ++j) {
      const float sj = mix(i, j);
      if (!accepted(sj)) continue;
      const float below = j > 1 ? mix(i, j - 1) : 0.0f;
      const float above = mix(i, j + 1);
      float smax;
      float smid;
      float slow;
      if (j > i) {
        smid = std::min(sj, sc);
        smax = smid;
        slow = smid;
        if (smid < smin && above < smid) {
          smin = smid;
          smax = std::min(above, smid);
          slow = std::min(std::max(below, sj), sc);
        }
      } else {
        smax = std::max(above, sc);
        smid = std::max(sj, sc);
        slow = std::max(below, sc);
      }
      const float dp = PH(j) - PH(j + 1);
      const float width = std::fabs(smax - smid) + std::fabs(slow - smid);
      w.MENT(i, j) = (w.MENT(i, j) * dp) * width;
      wsum = wsum + dp * width;
    }

    const float r = 1.0f / std::max(wsum, W_FLOOR);
    float total = 0.0f;
    for (int j = cb; j <= top; ++j) {
      w.MENT(i, j) = w.MENT(i, j) * r;
      total = total + w.MENT(i, j);
    }
    if (total < MASS_MIN) {
      w.NENT(i) = 0;
      detrain_undiluted(a, w, i);
    }
  }
}

}  // namespace ostrel::convection::detail
