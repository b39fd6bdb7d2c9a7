// Clear column of one shortwave interval: Rayleigh scattering only.
#include <cmath>

#include "radiation/shortwave/swlayer.h"
#include "radiation/shortwave/swroutines.h"

namespace ostrel::shortwave {

namespace {

constexpr double RAYLEIGH_ALBEDO = 0.9999999999;  // single-scattering albedo of air (1 - 1e-10)

Levels ZC0I;     // scattering cloudiness of all Rayleigh layers above each level
LayerPair ZTR;   // layer transmittance, 1 with and 2 without multiple reflections

}  // namespace

void swclr(const int& KINT, const IntervalPair& PALBP, const Layers& ZDSIG, const double& ZRAYL,
           const double& ZSEC, Layers& ZCGAZ, Layers& ZPIZAZ, Layers& ZRAY1, Layers& ZRAY2, LevelPair& ZREFZ,
           FluxPaths& ZRJ0, FluxPaths& ZRK0, Levels& ZRMU0, Layers& ZTAUAZ, Layers& ZTRA1, Layers& ZTRA2) {
  // Rayleigh layers: the column's optical thickness shared out by mass.
  // Aerosols take no part.
  for (int k = 1; k <= NRADLAY; ++k) {
    ZTAUAZ(k) = ZRAYL * ZDSIG(k);
    ZPIZAZ(k) = RAYLEIGH_ALBEDO;
    ZCGAZ(k) = 0.0;
  }

  // Scattering cloudiness of the Rayleigh layers along the slant beam.
  layer::scattering_overlap([&](int j) { return 1.0 - std::exp(-ZTAUAZ(j) * ZSEC); }, ZC0I);

  // Adding from the surface up.
  ZREFZ(1, 1) = PALBP(KINT);
  ZREFZ(2, 1) = PALBP(KINT);
  for (int k = 1; k <= NRADLAY; ++k) {
    const double M = layer::effective_secant(ZC0I(k + 1), ZSEC);
    ZRMU0(k + 1) = 1.0 / M;
    layer::two_stream(ZTAUAZ(k), ZPIZAZ(k), ZCGAZ(k), M, ZRAY1(k), ZTRA1(k), ZRAY2(k), ZTRA2(k));
    const double R1 = ZREFZ(1, k);
    const double R2 = ZREFZ(2, k);
    ZTR(1, k) = ZTRA1(k) * (1.0 / (1.0 - ZRAY2(k) * R1));
    ZTR(2, k) = ZTRA1(k);
    ZREFZ(1, k + 1) = ZRAY1(k) + R1 * ZTRA1(k) * ZTRA2(k) / (1.0 - ZRAY2(k) * R1);
    ZREFZ(2, k + 1) = ZRAY1(k) + R2 * ZTRA1(k) * ZTRA2(k);
  }
  ZRMU0(1) = 1.0 / (layer::DIFFUSIVITY * ZC0I(1) + (1.0 - ZC0I(1)) * ZSEC);

  layer::flux_products(KINT, ZTR, ZREFZ, ZRJ0, ZRK0);
}

}  // namespace ostrel::shortwave
