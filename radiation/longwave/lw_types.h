// Storage types of the longwave package. Every array is fixed size and
// indexed from 1; levels run 1..47 from the surface to the top of the
// radiation column, layer k lies between levels k and k+1, and the six
// spectral intervals are indexed 1..6. Multi-index arrays keep their first
// index fastest in memory.
#pragma once

#include "common/column.h"

namespace ostrel::longwave {

inline constexpr int NINT = 6;       // spectral intervals
inline constexpr int NABS = 24;      // absorber amounts of a path
inline constexpr int NTRANS = 15;    // transmission functions of a path
inline constexpr int NPADE = 8;      // absorbers with Pade transmission functions
inline constexpr int NSUBLEV = 139;  // sub-levels: 47 levels and two Gauss points per layer
inline constexpr int NSUBLAY = 138;  // sub-layers between the sub-levels
inline constexpr int NAER = 5;       // aerosol types

using LayerD = Arr1<double, NRADLAY>;          // one value per layer, 1..46
using LevelD = Arr1<double, NRADLEV>;          // one value per level, 1..47
using AerD = Arr2<double, NRADLAY, NAER>;      // (layer, aerosol type)
using FluxPair = Arr2<double, 2, NRADLEV>;     // (1,k) upward, (2,k) downward stored negative, W m-2

using Amounts = Arr1<double, NABS>;            // absorber amounts of a path
using AbsorberColumn = Arr1<Amounts, NSUBLEV>; // amounts from each sub-level to the top: (m)(j)
using Trans = Arr1<double, NTRANS>;            // transmission functions of a path
using Planck6 = Arr1<double, NINT>;            // one Planck value per interval, W m-2
using CoefSet = Arr2<double, NPADE, 2>;        // Pade coefficients (absorber, term): term 1 constant, 2 in sqrt(u)
using LayerCoefSets = Arr1<CoefSet, NRADLAY>;  // one coefficient set per layer
using Exchange = Arr2<double, NRADLEV, NRADLEV>;  // exchange terms between levels and layers

}  // namespace ostrel::longwave
