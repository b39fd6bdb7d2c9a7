// Pieces shared by the clear-column and cloudy-column scattering routines:
// the effective scattering overlap, the effective secant, the two-stream
// optics of a Rayleigh layer and the flux products.
#pragma once

#include <algorithm>

#include "radiation/shortwave/swroutines.h"

namespace ostrel::shortwave::layer {

inline constexpr double DIFFUSIVITY = static_cast<double>(1.66f);  // secant of diffuse light
inline constexpr double SMAX = 0.999999999999;  // keeps the overlap divisor positive below an opaque layer

// Scattering cloudiness of everything above each level, from the
// scattering cloudiness s(j) of each layer, with maximum-random overlap
// from the top down; 0 at the top level.
template <class LayerScattering>
void scattering_overlap(LayerScattering s, Levels& C) {
  double X = 1.0;
  double sp = 0.0;
  C(NRADLEV) = 0.0;
  for (int j = NRADLAY; j >= 1; --j) {
    const double sj = s(j);
    X = X * (1.0 - std::max(sj, sp)) / (1.0 - std::min(sp, SMAX));
    C(j) = 1.0 - X;
    sp = sj;
  }
}

// Effective secant below a scattering cloudiness c: the direct beam's
// secant where nothing scatters above, that of diffuse light below an
// opaque scatterer.
inline double effective_secant(double c, double ZSEC) { return (1.0 - c) * ZSEC + c * DIFFUSIVITY; }

// Two-stream reflectance and transmittance of a layer of optical thickness
// t, single-scattering albedo w and asymmetry factor g, for the direct beam
// at effective secant M (ray1, tra1) and for diffuse light at secant 2
// (ray2, tra2).
inline void two_stream(double t, double w, double g, double M, double& ray1, double& tra1, double& ray2,
                       double& tra2) {
  const double b0 = 0.5 - 0.75 * g / M;
  const double den = 1.0 + (1.0 - w + b0 * w) * t * M + (1.0 - w) * (1.0 - w + 2.0 * b0 * w) * (t * t) * (M * M);
  tra1 = 1.0 / den;
  ray1 = b0 * w * t * M * (1.0 / den);
  const double b1 = 0.5 - 0.375 * g;
  const double den1 = 1.0 + 2.0 * (1.0 - w + b1 * w) * t + 4.0 * (1.0 - w) * (1.0 - w + 2.0 * b1 * w) * (t * t);
  tra2 = 1.0 / den1;
  ray2 = 2.0 * b1 * w * t * (1.0 / den1);
}

// Downward (RJ) and upward (RK) flux products from the top down, per unit
// flux at the top, from the layer transmittances TR and the reflectances
// REFZ below each level. Interval 1 fills only path 2, with multiple
// reflections; interval 2 fills path 1 (with) and path 2 (without). Every
// other element is zero.
inline void flux_products(int KINT, const LayerPair& TR, const LevelPair& REFZ, FluxPaths& RJ, FluxPaths& RK) {
  RJ.fill(0.0);
  RK.fill(0.0);
  if (KINT == 1) {
    RJ(2, NRADLEV) = 1.0;
    RK(2, NRADLEV) = REFZ(1, NRADLEV);
    for (int k = NRADLAY; k >= 1; --k) {
      RJ(2, k) = RJ(2, k + 1) * TR(1, k);
      RK(2, k) = RJ(2, k) * REFZ(1, k);
    }
  } else {
    for (int j = 1; j <= 2; ++j) {
      RJ(j, NRADLEV) = 1.0;
      for (int k = NRADLAY; k >= 1; --k) {
        RJ(j, k) = RJ(j, k + 1) * TR(j, k);
        RK(j, k) = RJ(j, k) * REFZ(j, k);
      }
      RK(j, NRADLEV) = REFZ(j, NRADLEV);
    }
  }
}

}  // namespace ostrel::shortwave::layer
