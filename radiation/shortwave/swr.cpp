// Cloudy column of one shortwave interval: Rayleigh and cloud scattering.
#include <cmath>

#include "radiation/shortwave/swlayer.h"
#include "radiation/shortwave/swroutines.h"

namespace ostrel::shortwave {

namespace {

Levels ZC1I;     // scattering cloudiness of all layers above each level
LayerPair ZTR;   // layer transmittance, 1 with and 2 without multiple reflections
double ZRNEB, ZTO1, ZW, ZGG, ZREF, ZRMUZ;  // one layer's cloud part, handed to swde
double ZRE1, ZRE2, ZTR1, ZTR2;             // and its solution

}  // namespace

void swr(const int& KINT, const IntervalPair& PALBD, const IntervalLayers& PCG, const Layers& ZCLD,
         const IntervalLayers& POMEGA, const double& ZSEC, const IntervalLayers& PTAU, const Layers& ZCGAZ,
         const Layers& ZPIZAZ, const Layers& ZTAUAZ, Layers& ZRAY1, Layers& ZRAY2, LevelPair& ZREFZ,
         FluxPaths& ZRJ, FluxPaths& ZRK, Levels& ZRMUE, Layers& ZTRA1, Layers& ZTRA2) {
  // Scattering cloudiness of each layer: its cloudy part scatters through
  // cloud and air, its clear part through air alone (delta-scaled
  // thicknesses along the slant beam).
  layer::scattering_overlap(
      [&](int k) {
        const double tc = PTAU(KINT, k), wc = POMEGA(KINT, k), gc = PCG(KINT, k);
        const double tr = ZTAUAZ(k), wr = ZPIZAZ(k), gr = ZCGAZ(k);
        const double Tr = std::exp(-tr * ZSEC * (1.0 - wr * (gr * gr)));
        const double Tc = std::exp(-(1.0 - wc * (gc * gc)) * ZSEC * tc);
        return ZCLD(k) * (1.0 - Tc * Tr) + (1.0 - ZCLD(k)) * (1.0 - Tr);
      },
      ZC1I);

  // Adding from the surface up; each layer is its clear (Rayleigh) part and
  // its cloud part weighted by the normalised cloud fraction.
  ZREFZ(1, 1) = PALBD(KINT);
  ZREFZ(2, 1) = PALBD(KINT);
  for (int k = 1; k <= NRADLAY; ++k) {
    ZRNEB = ZCLD(k);
    const double M = layer::effective_secant(ZC1I(k + 1), ZSEC);
    ZRMUZ = 1.0 / M;
    ZRMUE(k + 1) = ZRMUZ;

    const double tc = PTAU(KINT, k), wc = POMEGA(KINT, k), gc = PCG(KINT, k);
    const double tr = ZTAUAZ(k), wr = ZPIZAZ(k), gr = ZCGAZ(k);
    layer::two_stream(tr, wr, gr, M, ZRAY1(k), ZTRA1(k), ZRAY2(k), ZTRA2(k));

    // Cloud mixed with the layer's air.
    ZTO1 = tc / wc + tr / wr;
    const double r = tc / (tc + tr);
    ZGG = gc * r + (1.0 - r) * gr;
    ZW = (tc + tr) / ZTO1;
    ZREF = ZREFZ(1, k);
    swde(ZGG, ZREF, ZRMUZ, ZTO1, ZW, ZRE1, ZRE2, ZTR1, ZTR2);

    const double R1 = ZREFZ(1, k);
    const double R2 = ZREFZ(2, k);
    const double Q = 1.0 / (1.0 - ZRAY2(k) * R1);
    ZREFZ(1, k + 1) = (1.0 - ZRNEB) * (ZRAY1(k) + R1 * ZTRA1(k) * ZTRA2(k) * Q) + ZRNEB * ZRE2;
    ZTR(1, k) = ZRNEB * ZTR2 + (1.0 - ZRNEB) * ZTRA1(k) * Q;
    ZREFZ(2, k + 1) = (1.0 - ZRNEB) * (ZRAY1(k) + R2 * ZTRA1(k) * ZTRA2(k)) + ZRNEB * ZRE1;
    ZTR(2, k) = ZRNEB * ZTR1 + (1.0 - ZRNEB) * ZTRA1(k);
  }
  ZRMUE(1) = 1.0 / (layer::DIFFUSIVITY * ZC1I(1) + (1.0 - ZC1I(1)) * ZSEC);

  layer::flux_products(KINT, ZTR, ZREFZ, ZRJ, ZRK);
}

}  // namespace ostrel::shortwave
