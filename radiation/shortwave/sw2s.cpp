// Second shortwave interval: water vapour and the uniformly mixed gases
// absorb inside the scattering layers, ozone above them.
#include <algorithm>
#include <cmath>

#include "radiation/shortwave/swlayer.h"
#include "radiation/shortwave/swroutines.h"
#include "radiation/shortwave/swtables.h"

namespace ostrel::shortwave {

namespace {

constexpr double EPS = static_cast<double>(1.0e-7f);       // floor of amounts and flux products
constexpr double CLOUD_MIN = static_cast<double>(2.0e-7f);  // a layer with less cloud is treated as clear
constexpr double CLOUD_MAX = 1.0 - EPS;                    // keeps a clear part in every layer

double ZRAYL;  // Rayleigh optical thickness of the whole column
Layers ZTAUAZ, ZPIZAZ, ZCGAZ, ZRAY1, ZRAY2, ZTRA1, ZTRA2;
LevelPair ZREFZ;
Levels ZRMU0, ZRMUE;
FluxPaths ZRJ0, ZRK0;
FluxPaths ZRJ, ZRK;  // cloudy column by path: 1, 2 no gas; 3, 4 grey water vapour; 5, 6 grey mixed gases
LayerPair ZTR;       // layer transmittance of the current grey calculation
double ZRNEB, ZTO1, ZW, ZGG, ZREF, ZRMUZ;  // one layer's cloud part, handed to swde
double ZRE1, ZRE2, ZTR1, ZTR2;             // and its solution
double ZS, ZG;                             // grey transmission of the clear part: diffuse, direct
Levels ZFD, ZFU;                           // fluxes of the clear part of the column
const Arr1<int, 3> IABS = {{1, 2, 3}};     // water vapour, mixed gases, ozone
Arr1<double, 3> ZW3, ZR3;                  // running slant amounts of the clear part, and transmissions
double ZW1, ZR1;                           // running slant ozone of the cloudy part, and transmission

// Cloudy column with grey absorption by absorber J (1 water vapour, 2 mixed
// gases) inside every layer; fills paths 2J+1 (with multiple reflections)
// and 2J+2 (without).
void grey_column(int J, int KINT, const IntervalPair& ZAKI, const IntervalPair& PALBD, const IntervalLayers& PCG,
                 const Layers& ZCLD, const IntervalLayers& POMEGA, const IntervalLayers& PTAU,
                 const LayerAmounts& ZUD, const Layers& PWV, const Layers& PQS) {
  ZREFZ(1, 1) = PALBD(KINT);
  ZREFZ(2, 1) = PALBD(KINT);
  for (int k = 1; k <= NRADLAY; ++k) {
    ZRNEB = ZCLD(k);
    const double c = ZRNEB;
    const double tc = PTAU(KINT, k), wc = POMEGA(KINT, k), gc = PCG(KINT, k);
    const double tr = ZTAUAZ(k), wr = ZPIZAZ(k), gr = ZCGAZ(k);

    // In-cloud amount and amount of the clear part: the cloud holds the
    // vapour of its saturation mixing ratio, the clear part the rest.
    double UC = ZUD(J, k);
    double UR = ZUD(J, k);
    if (J == 1 && c > CLOUD_MIN) {
      const double c1 = std::min(c, CLOUD_MAX);
      const double q = std::max(PWV(k), EPS);
      const double c2 = std::max(EPS, c1);
      UC = PQS(k) * ZUD(1, k) / q;
      UR = std::max((ZUD(1, k) - c2 * UC) / (1.0 - c2), EPS);
    }

    ZS = std::exp(-layer::DIFFUSIVITY * ZAKI(J) * UR);
    ZG = std::exp(-(ZAKI(J) / ZRMUE(k + 1)) * UR);

    ZTO1 = UC * ZAKI(J) + tc / wc + tr / wr;
    const double r = tc / (tc + tr);
    ZGG = gc * r + (1.0 - r) * gr;
    ZW = (tc + tr) / ZTO1;
    ZREF = ZREFZ(1, k);
    ZRMUZ = ZRMUE(k + 1);
    swde(ZGG, ZREF, ZRMUZ, ZTO1, ZW, ZRE1, ZRE2, ZTR1, ZTR2);

    const double R1 = ZREFZ(1, k);
    const double R2 = ZREFZ(2, k);
    const double Q = 1.0 / (1.0 - ZRAY2(k) * R1);
    ZREFZ(2, k + 1) = (R2 * ZTRA1(k) * ZTRA2(k) + ZRAY1(k)) * (1.0 - c) * ZG * ZS + ZRE1 * c;
    ZTR(2, k) = ZTR1 * c + ZTRA1(k) * ZG * (1.0 - c);
    ZREFZ(1, k + 1) = (R1 * ZTRA1(k) * ZTRA2(k) * Q + ZRAY1(k)) * (1.0 - c) * ZG * ZS + ZRE2 * c;
    ZTR(1, k) = c * ZTR2 + ZTRA1(k) * Q * ZG * (1.0 - c);
  }

  for (int i = 1; i <= 2; ++i) {
    const int p = 2 * J + i;
    ZRJ(p, NRADLEV) = 1.0;
    ZRK(p, NRADLEV) = ZREFZ(i, NRADLEV);
    for (int k = NRADLAY; k >= 1; --k) {
      ZRJ(p, k) = ZRJ(p, k + 1) * ZTR(i, k);
      ZRK(p, k) = ZRJ(p, k) * ZREFZ(i, k);
    }
  }
}

// Keep in the odd paths only the part due to multiple reflections, and
// floor every path so that the ratios of the effective amounts stay finite.
void separate_reflections(FluxPaths& R) {
  for (int k = 1; k <= NRADLEV; ++k) {
    for (int p = 1; p <= 5; p += 2) R(p, k) = std::max(R(p, k) - R(p + 1, k), EPS);
    for (int p = 2; p <= 6; p += 2) R(p, k) = std::max(R(p, k), EPS);
  }
}

// Cloudy-part flux at one level from the flux products by path: the
// non-grey transmission of each gas's effective amount, which is the amount
// that gives the grey attenuation between the non-absorbed and the
// grey-absorbed product.
double cloudy_flux(const FluxPaths& R, int k, double rak1, double rak2) {
  const double u1 = std::log(R(1, k) / R(3, k)) * rak1;
  const double u2 = std::log(R(2, k) / R(4, k)) * rak1;
  const double u3 = std::log(R(1, k) / R(5, k)) * rak2;
  const double u4 = std::log(R(2, k) / R(6, k)) * rak2;
  return swtt(2, 1, u2) * swtt(2, 2, u4) * R(2, k) + swtt(2, 1, u1) * swtt(2, 2, u3) * R(1, k);
}

// Ozone transmission of the cloudy part, N x (1 - D) / D(u) + D.
double ozone_cloudy(double U) {
  double num = 0.0;
  double den = 0.0;
  pade_terms(2, 3, U, num, den);
  const double d = D(2, 3);
  return num * (1.0 - d) / den + d;
}

}  // namespace

void sw2s(const int& KINT, const IntervalPair& ZAKI, const IntervalPair& PALBD, const IntervalPair& PALBP,
          const IntervalLayers& PCG, const Layers& ZCLD, const double& ZCLEAR, const Layers& ZDSIG,
          const IntervalLayers& POMEGA, const Layers& ZOZ, const double& ZRMU, const double& ZSEC,
          const IntervalLayers& PTAU, const LayerAmounts& ZUD, const Layers& PWV, const Layers& PQS,
          Levels& ZFDOWN, Levels& ZFUP) {
  const double x = 1.0 - ZRMU;
  ZRAYL = RRAY(KINT, 6);
  for (int p = 5; p >= 1; --p) ZRAYL = ZRAYL * x + RRAY(KINT, p);

  // Scattering without absorption (paths 1 and 2), clear and cloudy column.
  swclr(KINT, PALBP, ZDSIG, ZRAYL, ZSEC, ZCGAZ, ZPIZAZ, ZRAY1, ZRAY2, ZREFZ, ZRJ0, ZRK0, ZRMU0, ZTAUAZ, ZTRA1,
        ZTRA2);
  swr(KINT, PALBD, PCG, ZCLD, POMEGA, ZSEC, PTAU, ZCGAZ, ZPIZAZ, ZTAUAZ, ZRAY1, ZRAY2, ZREFZ, ZRJ, ZRK, ZRMUE,
      ZTRA1, ZTRA2);

  // The same with grey water vapour (paths 3, 4) and mixed gases (5, 6).
  for (int J = 1; J <= 2; ++J) grey_column(J, KINT, ZAKI, PALBD, PCG, ZCLD, POMEGA, PTAU, ZUD, PWV, PQS);
  separate_reflections(ZRJ);
  separate_reflections(ZRK);

  const double rak1 = 1.0 / ZAKI(1);
  const double rak2 = 1.0 / ZAKI(2);
  for (int k = 1; k <= NRADLEV; ++k) {
    ZFDOWN(k) = cloudy_flux(ZRJ, k, rak1, rak2);
    ZFUP(k) = cloudy_flux(ZRK, k, rak1, rak2);
  }

  // Clear part: all three gases along the effective slant paths.
  ZW3.fill(0.0);
  ZFD(NRADLEV) = ZRJ0(2, NRADLEV);
  for (int j = NRADLAY; j >= 1; --j) {
    ZW3(1) = ZW3(1) + ZUD(1, j) * (1.0 / ZRMU0(j));
    ZW3(2) = ZW3(2) + ZUD(2, j) * (1.0 / ZRMU0(j));
    ZW3(3) = ZW3(3) + ZOZ(j) * (1.0 / ZRMU0(j));
    swtt1(2, IABS, ZW3, ZR3);
    ZFD(j) = ZR3(1) * ZR3(2) * ZR3(3) * ZRJ0(2, j);
  }
  ZFU(1) = ZFD(1) * PALBP(KINT);
  for (int j = 2; j <= NRADLEV; ++j) {
    ZW3(1) = ZW3(1) + layer::DIFFUSIVITY * ZUD(1, j - 1);
    ZW3(2) = ZW3(2) + layer::DIFFUSIVITY * ZUD(2, j - 1);
    ZW3(3) = ZW3(3) + layer::DIFFUSIVITY * ZOZ(j - 1);
    swtt1(2, IABS, ZW3, ZR3);
    ZFU(j) = ZR3(1) * ZR3(2) * ZR3(3) * ZRK0(2, j);
  }

  // Ozone on the cloudy part, and the two parts weighted by the clear-sky
  // fraction.
  const double rsun = RSUN(KINT);
  const double cloudy = 1.0 - ZCLEAR;
  ZW1 = 0.0;
  ZFDOWN(NRADLEV) = (ZFD(NRADLEV) * ZCLEAR + ZFDOWN(NRADLEV) * cloudy) * rsun;
  for (int j = NRADLAY; j >= 1; --j) {
    ZW1 = ZW1 + ZOZ(j) / ZRMUE(j);
    ZR1 = ozone_cloudy(ZW1);
    ZFDOWN(j) = (cloudy * ZR1 * ZFDOWN(j) + ZFD(j) * ZCLEAR) * rsun;
  }
  ZFUP(1) = (ZFU(1) * ZCLEAR + ZFUP(1) * cloudy * ZR1) * rsun;
  for (int j = 2; j <= NRADLEV; ++j) {
    ZW1 = ZW1 + layer::DIFFUSIVITY * ZOZ(j - 1);
    ZR1 = ozone_cloudy(ZW1);
    ZFUP(j) = (cloudy * ZR1 * ZFUP(j) + ZFU(j) * ZCLEAR) * rsun;
  }
}

}  // namespace ostrel::shortwave
