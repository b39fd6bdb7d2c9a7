// Planck functions of the longwave intervals and selection of the
// transmission coefficients.
#pragma once

#include "radiation/longwave/lw_types.h"

namespace ostrel::longwave {

// Planck flux of interval i (1..6) at temperature T (K), W m-2.
double planck(int i, double T);

// Index 1..11 of the reference temperature of the transmission
// coefficients nearest to T (K); the upper one when T lies halfway.
int reference_index(double T);

// Planck fluxes at the levels, in the layers, at the surface and the top,
// and the coefficient sets of the transmission functions.
//   PDT0    in  K, surface temperature minus the air temperature at level 1
//   PTAVE   in  K, layer temperatures
//   PTL     in  K, level temperatures
//   ZB      out W m-2, Planck flux of each interval at each level: ZB(k)(i)
//   ZBINT   out W m-2, ZB summed over the intervals at each level
//   ZBSUI   out W m-2, total Planck flux at the surface temperature
//   ZBSUR   out W m-2, Planck flux of each interval at the surface temperature
//   ZBTOP   out W m-2, Planck flux of each interval at level 47
//   ZDBSL   out W m-2, Planck differences over the lower (2k-1) and upper (2k)
//               half of layer k: ZDBSL(2k-1)(i), ZDBSL(2k)(i)
//   ZGA, ZGB       out coefficient sets of the layers (numerator, denominator)
//   ZGASUR, ZGBSUR out coefficient set of paths ending at the surface
//   ZGATOP, ZGBTOP out coefficient set of paths ending at the top
void lwb(const double& PDT0, const LayerD& PTAVE, const LevelD& PTL, Arr1<Planck6, NRADLEV>& ZB, LevelD& ZBINT,
         double& ZBSUI, Planck6& ZBSUR, Planck6& ZBTOP, Arr1<Planck6, 2 * NRADLAY>& ZDBSL, LayerCoefSets& ZGA,
         LayerCoefSets& ZGB, CoefSet& ZGASUR, CoefSet& ZGBSUR, CoefSet& ZGATOP, CoefSet& ZGBTOP);

}  // namespace ostrel::longwave
