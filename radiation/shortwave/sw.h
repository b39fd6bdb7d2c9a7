// Shortwave radiative transfer of the 46-layer radiation column.
//
// Column indexing of the whole package: layer k (1..46) lies between level k
// (its lower boundary) and level k+1 (its upper boundary); level 1 is the
// surface and level 47 the top of the radiation column. Fluxes live on the
// 47 levels, everything else on the 46 layers. Arrays by spectral interval
// and layer have the interval index first. Everything is double precision.
//
// The solar spectrum is split into two intervals: interval 1 (fraction
// 0.441676 of the incident flux) absorbed by water vapour and ozone,
// interval 2 (0.558324) by water vapour, the uniformly mixed gases and
// ozone. Both scatter by Rayleigh scattering and by clouds.
#pragma once

#include "common/column.h"

namespace ostrel::shortwave {

using Layers = Arr1<double, NRADLAY>;                // one value per layer, 1..46
using Levels = Arr1<double, NRADLEV>;                // one value per level, 1..47
using IntervalPair = Arr1<double, 2>;                // one value per spectral interval
using IntervalLayers = Arr2<double, 2, NRADLAY>;     // (interval, layer)
using AerosolLayers = Arr2<double, NRADLAY, 5>;      // (layer, aerosol type)

// Solar heating rates of every layer and net shortwave fluxes at the top and
// at the surface, once for the actual clouds (all sky) and once for a
// cloudless column (clear sky), and the planetary albedo.
//
// The first call writes two notice lines to standard output; no later call
// writes anything. Not reentrant: the package keeps its work arrays in
// static storage. Reads GRAV, SECDAY and CPDRY of ostrel::radiation::yomcst.
//
// When the sun is down (ZRMU0 = 0) or the sunlit fraction ZFRACT is 0 every
// output is 0.
void sw(const double& SOLTOA,        // 1  in  W/m2   solar irradiance at the top of the atmosphere
        const double& CO2MMR,        // 2  in  kg/kg  CO2 mass mixing ratio
        const double& ZRMU0,         // 3  in  1      cosine of the solar zenith angle, mean over the sunlit part of the interval
        const double& ZFRACT,        // 4  in  1      sunlit fraction of the interval
        const Levels& PPMB,          // 5  in  hPa    level pressures; level 1 is not read (PPSOL is used there)
        const Layers& PDP,           // 6  in  Pa     pressure thickness of each layer (> 0)
        const double& PPSOL,         // 7  in  Pa     surface pressure
        const IntervalPair& PALBD,   // 8  in  1      surface albedo for diffuse light, per interval
        const IntervalPair& PALBP,   // 9  in  1      surface albedo for the direct beam, per interval
        const Layers& PTAVE,         // 10 in  K      layer temperature
        const Layers& PWV,           // 11 in  kg/kg  water-vapour mixing ratio
        const Layers& PQS,           // 12 in  kg/kg  water-vapour mixing ratio inside clouds (saturation)
        const Layers& POZON,         // 13 in  kg/kg  ozone mass mixing ratio
        const AerosolLayers& PAER,   // 14 in  1      aerosol amounts of five types; not used
        const Layers& PCLDSW,        // 15 in  1      cloud fraction
        const IntervalLayers& PTAU,  // 16 in  1      cloud optical thickness per interval
        const IntervalLayers& POMEGA,// 17 in  1      cloud single-scattering albedo per interval
        const IntervalLayers& PCG,   // 18 in  1      cloud asymmetry factor per interval
        Layers& ZHEAT,               // 19 out K/day  all-sky heating rate, positive = warming
        Layers& ZHEAT0,              // 20 out K/day  clear-sky heating rate, positive = warming
        double& ZALBPLA,             // 21 out 1      all-sky planetary albedo (reflected over incident flux at level 47)
        double& ZTOPSW,              // 22 out W/m2   all-sky net downward (down minus up) flux at level 47
        double& ZSOLSW,              // 23 out W/m2   all-sky net downward flux at the surface (level 1)
        double& ZTOPSW0,             // 24 out W/m2   clear-sky net downward flux at level 47
        double& ZSOLSW0);            // 25 out W/m2   clear-sky net downward flux at the surface

}  // namespace ostrel::shortwave
