// Column set-up of one shortwave pass.
#include <algorithm>
#include <cmath>

#include "radiation/shortwave/swroutines.h"
#include "radiation/shortwave/swtables.h"
#include "radiation/yomcst.h"

namespace ostrel::shortwave {

namespace {

constexpr double ONE_35TH = 1.0 / 35.0;
constexpr double PREF = 30000.0;                            // Pa, reference pressure of the scaled amounts
constexpr double TREF = 240.0;                              // K, reference temperature of the scaled amounts
constexpr double EXP_WV = 1.0 + static_cast<double>(0.8f);  // pressure exponent + 1, water vapour
constexpr double EXP_MG = 1.75;                             // pressure exponent + 1, mixed gases
constexpr double TEXP_WV = static_cast<double>(0.4f);       // temperature exponent, water vapour
constexpr double TEXP_MG = 0.375;                           // temperature exponent, mixed gases
constexpr double QMIN = static_cast<double>(1.0e-10f);      // floor of the humidity
constexpr double CMAX = 0.999999999999;                     // keeps the overlap divisor positive

Levels ZC1J;  // total cloud cover between the top and each level
Levels P;     // Pa, level pressures

// Grey coefficient k of absorber KA in interval 2 for the slant column U:
// exp(-k U) equals the Pade transmission of the whole column. A column too
// thin for its transmission to differ from 1 (no CO2 at all) takes the
// coefficient's small-amount limit, the initial slope -T'(0).
double grey_coefficient(int KA, double U) {
  const double t = swtt(2, KA, U);
  if (t < 1.0) return -std::log(t) * (1.0 / U);
  return (BPAD(2, KA, 2) - APAD(2, KA, 2)) / APAD(2, KA, 1);
}

}  // namespace

void swu(const double& SOLTOA, const double& CO2MMR, const Layers& PCLD, const Levels& PPMB,
         const double& PPSOL, const double& ZRMU0, const double& ZFRACT, const Layers& PTAVE,
         const Layers& PWV, IntervalPair& ZAKI, Layers& ZCLD, double& ZCLEAR, Layers& ZDSIG,
         double& ZFACT, double& ZRMU, double& ZSEC, LayerAmounts& ZUD) {
  const double mu0 = ZRMU0;
  ZFACT = (ZFRACT * mu0) * SOLTOA;

  // Effective cosine: corrects the plane-parallel air mass for the Earth's
  // curvature (35 air masses with the sun on the horizon).
  ZRMU = std::sqrt(1224.0 * mu0 * mu0 + 1.0) * ONE_35TH;
  ZSEC = 1.0 / ZRMU;

  P(1) = PPSOL;
  for (int k = 2; k <= NRADLEV; ++k) P(k) = 100.0 * PPMB(k);

  // Pressure- and temperature-scaled absorber paths, integrated over dp/(10 g)
  // so that they come out in g/cm2.
  const double G10 = static_cast<double>(10.0f * radiation::yomcst.GRAV);
  const double FQ = 1.0 / (EXP_WV * G10) / std::pow(PREF, static_cast<double>(0.8f));
  const double FC = CO2MMR / (EXP_MG * G10) / std::pow(PREF, 0.75);
  double S1 = 0.0;
  double S2 = 0.0;
  for (int k = 1; k <= NRADLAY; ++k) {
    const double q = std::max(PWV(k), QMIN);
    const double tf1 = std::pow(TREF / PTAVE(k), TEXP_WV);
    const double tf2 = std::pow(TREF / PTAVE(k), TEXP_MG);
    ZDSIG(k) = (P(k) - P(k + 1)) * (1.0 / PPSOL);
    ZUD(1, k) = (std::pow(P(k), EXP_WV) - std::pow(P(k + 1), EXP_WV)) * FQ * q * tf1;
    ZUD(2, k) = (std::pow(P(k), EXP_MG) - std::pow(P(k + 1), EXP_MG)) * FC * tf2;
    S1 += ZUD(1, k);
    S2 += ZUD(2, k);
  }

  // Maximum-random overlap from the top down: adjacent cloudy layers overlap
  // maximally, layers separated by a clear layer randomly.
  double X = 1.0;
  double cp = 0.0;
  ZC1J(NRADLEV) = 0.0;
  for (int j = NRADLAY; j >= 1; --j) {
    const double c = PCLD(j);
    X = X * (1.0 - std::max(c, cp)) / (1.0 - std::min(cp, CMAX));
    ZC1J(j) = 1.0 - X;
    cp = c;
  }
  ZCLEAR = 1.0 - ZC1J(1);
  for (int k = 1; k <= NRADLAY; ++k) {
    ZCLD(k) = ZCLEAR < 1.0 ? PCLD(k) * (1.0 / (1.0 - ZCLEAR)) : 0.0;
  }

  // Grey coefficients of interval 2 from the slant column amounts.
  ZAKI(1) = grey_coefficient(1, ZSEC * S1);
  ZAKI(2) = grey_coefficient(2, ZSEC * S2);
}

}  // namespace ostrel::shortwave
