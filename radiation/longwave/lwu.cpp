// Longwave absorber amounts: each layer is split at the two points of a
// Gauss rule, the amounts of the sub-layers are weighted with pressure and
// with temperature factors of the layer, and cumulated from the top down.
#include "radiation/longwave/lwu.h"

#include <algorithm>
#include <cmath>

#include "radiation/longwave/lw_tables.h"
#include "radiation/yomcst.h"

namespace ostrel::longwave {

namespace {

constexpr double w(float x) { return static_cast<double>(x); }

constexpr double INV_P0 = 9.869232667160129e-06;  // 1 / 101325 Pa
constexpr double T_SCALE = 0.004;                  // 1/K, temperature scaling of the first CO2 amount

// Water-vapour temperature factors of the six line-absorption amounts:
// exp(((a2 U + a1) U + a0) D + ((b2 U + b1) U + b0) D^2).
struct VapourFactor {
  double a0, a1, a2, b0, b1, b2;
};
constexpr VapourFactor kVapour[6] = {
    {w(0.00298199f), w(-0.000394023f), w(3.19566e-05f), w(-1.06432e-05f), w(6.60324e-07f), w(1.74356e-07f)},
    {w(0.0143676f), w(0.00366501f), w(-0.00160822f), w(-5.53979e-05f), w(-1.01701e-05f), w(9.20868e-06f)},
    {w(0.01038f), w(0.00436296f), w(-0.00161431f), w(-2.76744e-05f), w(-3.27381e-05f), w(1.27646e-05f)},
    {w(0.0197861f), w(0.00315541f), w(-0.00174547f), w(-8.77012e-05f), w(5.13302e-05f), w(5.23138e-07f)},
    {w(0.028956f), w(-0.00208807f), w(-0.00121943f), w(-0.00016596f), w(0.000157704f), w(-1.46427e-05f)},
    {w(0.00868859f), w(-0.000972752f), 0.0, w(-2.78412e-05f), w(-7.1394e-07f), w(1.17469e-06f)},
};

// Scratch rows of ZABLY.
enum Row {
  R_DM = 3,        // air mass of the sub-layer
  R_W = 4,         // pressure-weighted air mass
  R_P = 5,         // mean pressure
  R_QW = 6,        // pressure-weighted water vapour
  R_CDM = 8,       // carbon dioxide, c x dm
  R_CW = 9,        // carbon dioxide, c x w
  R_FOREIGN = 10,  // foreign-broadened continuum
  R_SELF = 11,     // self-broadened continuum
  R_O3 = 12,       // ozone
  R_O3W = 13,      // pressure-weighted ozone
};

Arr1<double, NSUBLEV> ZSSIG;        // Pa, sub-level pressures
Arr1<double, NSUBLAY> ZDUC;         // air mass of each sub-layer
Arr2<double, NABS, NSUBLAY> ZABLY;  // raw amounts of each sub-layer
Arr1<double, 5> ZUAER;              // aerosol absorption per unit air mass of the layer

}  // namespace

void lwu(const double& CO2MMR, const double& CH4MMR, const double& N2OMMR, const double& CFC11MMR,
         const double& CFC12MMR, const AerD& PAER, const LayerD& PDP, const LevelD& PPMB, const LayerD& ZOZ,
         const LayerD& PTAVE, const double& PVIEW, const LayerD& PWV, AbsorberColumn& ZABCU) {
  // Sub-level pressures: the levels and the two Gauss points of each layer.
  ZSSIG(1) = PPMB(1) * w(100.0f);
  for (int k = 1; k <= NRADLAY; ++k) {
    ZSSIG(3 * k + 1) = PPMB(k + 1) * w(100.0f);
    const double Pb = ZSSIG(3 * k - 2);
    const double Pt = ZSSIG(3 * k + 1);
    ZSSIG(3 * k - 1) = ((Pt - Pb) * RT1(1) + (Pb + Pt)) * w(0.5f);
    ZSSIG(3 * k) = ((Pb + Pt) + (Pt - Pb) * RT1(2)) * w(0.5f);
  }

  // Air mass and mean pressure of the sub-layers.
  const double G10 = static_cast<double>(10.0f * radiation::yomcst.GRAV);
  const double INV_G10 = 1.0 / G10;
  for (int m = 1; m <= NSUBLAY; ++m) {
    ZABLY(R_DM, m) = (ZSSIG(m) - ZSSIG(m + 1)) * INV_G10;
    ZABLY(R_P, m) = (ZSSIG(m) + ZSSIG(m + 1)) * w(0.5f);
  }

  // Raw amounts of the sub-layers.
  for (int k = 1; k <= NRADLAY; ++k) {
    const double q = std::max(PWV(k), w(1e-10f));
    const double o = std::max(ZOZ(k) / PDP(k), w(1e-10f));
    const double r = (q * w(1.6078f)) / (q * w(0.608f) + 1.0);
    for (int m = 3 * k - 2; m <= 3 * k; ++m) {
      const double dm = ZABLY(R_DM, m);
      ZDUC(m) = dm;
      const double wm = (ZABLY(R_P, m) * INV_P0) * dm;
      ZABLY(R_W, m) = wm;
      ZABLY(R_O3, m) = o * dm;
      ZABLY(R_O3W, m) = o * wm;
      ZABLY(R_QW, m) = q * wm;
      ZABLY(R_SELF, m) = r * ZABLY(R_QW, m);
      ZABLY(R_FOREIGN, m) = ZABLY(R_QW, m) * (1.0 - r);
      ZABLY(R_CW, m) = wm * CO2MMR;
      ZABLY(R_CDM, m) = dm * CO2MMR;
    }
  }

  // The trace gases are carried as multiples of the carbon-dioxide amounts.
  // Without carbon dioxide the ratios would not be finite: the gases are
  // then carried directly on the air mass and the weighted air mass.
  const bool co2_carrier = CO2MMR > 0.0;
  const double ch4 = co2_carrier ? CH4MMR * (1.0 / CO2MMR) : CH4MMR;
  const double n2o = co2_carrier ? N2OMMR * (1.0 / CO2MMR) : N2OMMR;
  const double cfc11 = co2_carrier ? CFC11MMR * (1.0 / CO2MMR) : CFC11MMR;
  const double cfc12 = co2_carrier ? CFC12MMR * (1.0 / CO2MMR) : CFC12MMR;
  const int carrier_dm = co2_carrier ? R_CDM : R_DM;
  const int carrier_w = co2_carrier ? R_CW : R_W;

  for (int j = 1; j <= NABS; ++j) ZABCU(NSUBLEV)(j) = 0.0;

  for (int k = NRADLAY; k >= 1; --k) {
    // Aerosol absorption per unit air mass of the layer.
    const double M = (ZDUC(3 * k) + ZDUC(3 * k - 1)) + ZDUC(3 * k - 2);
    for (int a = 1; a <= 5; ++a) {
      double s = RAER(a, 1) * PAER(k, 1);
      for (int t = 2; t <= NAER; ++t) s = s + RAER(a, t) * PAER(k, t);
      ZUAER(a) = s / M;
    }

    // Scaling indices of water vapour and carbon dioxide.
    const double S6 = (ZABLY(R_QW, 3 * k) + ZABLY(R_QW, 3 * k - 1)) + ZABLY(R_QW, 3 * k - 2);
    const double U = std::min(std::max(std::log(S6) * w(0.21714725f) + w(5.0f), 0.0), w(6.0f));
    const double S9 = (ZABLY(R_CW, 3 * k) + ZABLY(R_CW, 3 * k - 1)) + ZABLY(R_CW, 3 * k - 2);
    const double Uc = std::max(std::log(S9) * w(0.21714725f) + w(5.0f), 0.0);

    // Temperature factors of the layer.
    const double T = PTAVE(k);
    const double D = T - w(250.0f);
    const double D2 = D * D;
    double fv[6];
    for (int n = 0; n < 6; ++n) {
      const VapourFactor& c = kVapour[n];
      fv[n] = std::exp(((c.a2 * U + c.a1) * U + c.a0) * D + ((c.b2 * U + c.b1) * U + c.b0) * D2);
    }
    const double f7 = std::pow(T * T_SCALE, Uc);
    const double g8 = std::exp(((w(-0.000322172f) * Uc + w(0.00110879f)) * Uc + w(0.0307423f)) * D +
                               ((w(-8.14575e-07f) * Uc + w(2.58096e-06f)) * Uc - w(0.000108482f)) * D2);
    const double f11 = std::exp((w(296.0f) / T - 1.0) * w(6.08f));
    const double f12 = std::exp(w(-0.000326f) * D - w(1.02e-6f) * D2);
    const double f13 = std::exp((w(0.00137f) * D - w(5.35e-6f) * D2) * w(2.0f));
    const double f19 = std::exp(w(-0.000581f) * D - w(1.13e-6f) * D2);
    const double f20 = std::exp(w(-0.000557f) * D - w(3.3e-6f) * D2);
    const double f21 = std::exp(w(-3.46e-5f) * D + w(2.05e-7f) * D2);
    const double f22 = std::exp(w(0.0037f) * D - w(2.3e-6f) * D2);

    for (int m = 3 * k; m >= 3 * k - 2; --m) {
      const Amounts& below = ZABCU(m + 1);
      Amounts& A = ZABCU(m);
      for (int j = 1; j <= 6; ++j) A(j) = below(j) + (ZABLY(R_QW, m) * fv[j - 1]) * PVIEW;
      A(7) = below(7) + (ZABLY(R_CW, m) * f7) * PVIEW;
      A(8) = below(8) + (ZABLY(R_CW, m) * g8) * PVIEW;
      A(9) = below(9) + (ZABLY(R_CW, m) * g8) * PVIEW;
      A(10) = below(10) + ZABLY(R_FOREIGN, m) * PVIEW;
      A(11) = below(11) + (ZABLY(R_SELF, m) * f11) * PVIEW;
      A(12) = below(12) + (ZABLY(R_O3, m) * f12) * PVIEW;
      A(13) = below(13) + (ZABLY(R_O3W, m) * f13) * PVIEW;
      for (int a = 1; a <= 5; ++a) A(13 + a) = below(13 + a) + (ZDUC(m) * ZUAER(a)) * PVIEW;
      A(19) = below(19) + (ZABLY(carrier_dm, m) * (f19 * ch4)) * PVIEW;
      A(20) = below(20) + (ZABLY(carrier_w, m) * (f20 * ch4)) * PVIEW;
      A(21) = below(21) + (ZABLY(carrier_dm, m) * (f21 * n2o)) * PVIEW;
      A(22) = below(22) + (ZABLY(carrier_w, m) * (f22 * n2o)) * PVIEW;
      A(23) = below(23) + (ZABLY(carrier_dm, m) * cfc11) * PVIEW;
      A(24) = below(24) + (ZABLY(carrier_dm, m) * cfc12) * PVIEW;
    }
  }
}

}  // namespace ostrel::longwave
