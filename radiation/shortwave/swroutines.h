// The routines of the shortwave package behind sw(), and the array types
// they exchange. Indexing as in sw.h: layer k between level k (below) and
// level k+1 (above), level 1 the surface, level 47 the top.
#pragma once

#include "common/column.h"
#include "radiation/shortwave/sw.h"

namespace ostrel::shortwave {

using LayerAmounts = Arr2<double, 2, NRADLAY>;   // (absorber 1 water vapour / 2 mixed gases, layer)
using LevelPair = Arr2<double, 2, NRADLEV>;      // (1 with / 2 without multiple reflections, level)
using LayerPair = Arr2<double, 2, NRADLAY>;      // (1 with / 2 without multiple reflections, layer)
using FluxPaths = Arr2<double, 6, NRADLEV>;      // (path 1..6, level)

// Column set-up of one pass: incident flux factor, effective cosine,
// layer sigma thickness, scaled absorber amounts, maximum-random cloud
// overlap and the grey absorption coefficients of interval 2.
void swu(const double& SOLTOA,   // in  W/m2   irradiance at the top
         const double& CO2MMR,   // in  kg/kg  CO2 mass mixing ratio
         const Layers& PCLD,     // in  1      cloud fraction of the pass
         const Levels& PPMB,     // in  hPa    level pressures (level 1 not read)
         const double& PPSOL,    // in  Pa     surface pressure
         const double& ZRMU0,    // in  1      cosine of the solar zenith angle
         const double& ZFRACT,   // in  1      sunlit fraction
         const Layers& PTAVE,    // in  K      layer temperature
         const Layers& PWV,      // in  kg/kg  water-vapour mixing ratio
         IntervalPair& ZAKI,     // out cm2/g  grey coefficients of interval 2: 1 water vapour, 2 mixed gases
         Layers& ZCLD,           // out 1      cloud fraction over total cloud cover (0 when clear)
         double& ZCLEAR,         // out 1      clear-sky fraction of the column
         Layers& ZDSIG,          // out 1      layer thickness over surface pressure
         double& ZFACT,          // out W/m2   incident flux factor
         double& ZRMU,           // out 1      effective cosine of the zenith angle
         double& ZSEC,           // out 1      relative air mass 1/ZRMU
         LayerAmounts& ZUD);     // out g/cm2  scaled amounts: 1 water vapour, 2 mixed gases

// Pade transmission of absorber KA (1 water vapour, 2 mixed gases, 3 ozone)
// in interval KNU for the amount U (g/cm2; ozone in the units of sw's
// layer ozone amounts).
double swtt(int KNU, int KA, double U);

// Numerator and denominator polynomials of that transmission, each by
// Horner's scheme from the highest coefficient down.
void pade_terms(int KNU, int KA, double U, double& num, double& den);

// The same for a list of (absorber, amount) pairs of interval KNU.
template <int N>
void swtt1(int KNU, const Arr1<int, N>& KA, const Arr1<double, N>& U, Arr1<double, N>& TR) {
  for (int i = 1; i <= N; ++i) TR(i) = swtt(KNU, KA(i), U(i));
}

// Clear column of interval KINT: Rayleigh layer optics, effective cosines,
// layer reflectances and transmittances, adding from the surface up and
// flux products from the top down (no gaseous absorption).
void swclr(const int& KINT, const IntervalPair& PALBP, const Layers& ZDSIG, const double& ZRAYL,
           const double& ZSEC,
           Layers& ZCGAZ,      // out  asymmetry factor of the Rayleigh layers
           Layers& ZPIZAZ,     // out  single-scattering albedo of the Rayleigh layers
           Layers& ZRAY1,      // out  Rayleigh reflectance, direct beam
           Layers& ZRAY2,      // out  Rayleigh reflectance, diffuse light
           LevelPair& ZREFZ,   // out  reflectance of everything below each level
           FluxPaths& ZRJ0,    // out  downward flux products by path
           FluxPaths& ZRK0,    // out  upward flux products by path
           Levels& ZRMU0,      // out  effective cosine at each level
           Layers& ZTAUAZ,     // out  Rayleigh optical thickness of each layer
           Layers& ZTRA1,      // out  Rayleigh transmittance, direct beam
           Layers& ZTRA2);     // out  Rayleigh transmittance, diffuse light

// Cloudy column of interval KINT: each layer mixes its Rayleigh part and
// its cloud part (solved by swde) by the normalised cloud fraction ZCLD.
// Reads the Rayleigh layer optics that swclr wrote; overwrites ZRAY1,
// ZRAY2, ZTRA1, ZTRA2 and ZREFZ with the cloudy column's values.
void swr(const int& KINT, const IntervalPair& PALBD, const IntervalLayers& PCG, const Layers& ZCLD,
         const IntervalLayers& POMEGA, const double& ZSEC, const IntervalLayers& PTAU,
         const Layers& ZCGAZ, const Layers& ZPIZAZ, const Layers& ZTAUAZ,
         Layers& ZRAY1, Layers& ZRAY2, LevelPair& ZREFZ, FluxPaths& ZRJ, FluxPaths& ZRK,
         Levels& ZRMUE,        // out  effective cosine at each level of the cloudy column
         Layers& ZTRA1, Layers& ZTRA2);

// Delta-Eddington solution for one homogeneous layer lit by a unit direct
// beam: reflectance and transmittance (direct plus diffuse) without a
// reflector below (ZRE1, ZTR1) and with the reflectance ZREF below
// (ZRE2, ZTR2).
void swde(const double& ZGG,    // in  asymmetry factor
          const double& ZREF,   // in  reflectance of what lies below
          const double& ZRMUZ,  // in  cosine of the incident beam
          const double& ZTO1,   // in  optical thickness
          const double& ZW,     // in  single-scattering albedo
          double& ZRE1, double& ZRE2, double& ZTR1, double& ZTR2);

// Downward and upward flux of interval 1 at every level per unit incident
// flux, weighted by the interval's solar fraction.
void sw1s(const int& KINT, const IntervalPair& PALBD, const IntervalPair& PALBP, const IntervalLayers& PCG,
          const Layers& ZCLD, const double& ZCLEAR, const Layers& ZDSIG, const IntervalLayers& POMEGA,
          const Layers& ZOZ, const double& ZRMU, const double& ZSEC, const IntervalLayers& PTAU,
          const LayerAmounts& ZUD, Levels& ZFD, Levels& ZFU);

// The same for interval 2, where water vapour and the mixed gases absorb
// inside the scattering layers.
void sw2s(const int& KINT, const IntervalPair& ZAKI, const IntervalPair& PALBD, const IntervalPair& PALBP,
          const IntervalLayers& PCG, const Layers& ZCLD, const double& ZCLEAR, const Layers& ZDSIG,
          const IntervalLayers& POMEGA, const Layers& ZOZ, const double& ZRMU, const double& ZSEC,
          const IntervalLayers& PTAU, const LayerAmounts& ZUD, const Layers& PWV, const Layers& PQS,
          Levels& ZFDOWN, Levels& ZFUP);

}  // namespace ostrel::shortwave
