// Boundary terms, cooling to space and clear-sky longwave fluxes.
#pragma once

#include "radiation/longwave/lw_types.h"

namespace ostrel::longwave {

// Clear-sky upward and downward fluxes at the 47 levels: Planck flux at the
// level, exchange terms, and the boundary terms of the top and of the
// surface; above the limit level near 10 hPa the net flux is carried up by
// the cooling-to-space terms.
//   KNABS    in  number of absorber amounts of a path (24)
//   KNTRANS  in  number of transmission functions of a path (15)
//   KCTSLIM  out limit level: the smallest level 1..46 whose pressure is below
//                10 hPa, 46 when there is none
//   ZABCU    in  absorber amounts from each sub-level to the top
//   ZADJD, ZADJU in W m-2, own-layer terms
//   ZB       in  W m-2, Planck flux of each interval at each level
//   ZBINT    in  W m-2, total Planck flux at each level
//   ZBSUI    in  W m-2, total Planck flux at the surface temperature
//   ZBSUR    in  W m-2, Planck flux of each interval at the surface temperature
//   ZBTOP    in  W m-2, Planck flux of each interval at the top
//   ZDISD, ZDISU in W m-2, distant-layer terms
//   PEMIS    in  surface emissivity
//   PPMB     in  hPa, level pressures
//   ZGA, ZGB in  coefficient sets of the layers
//   ZGASUR, ZGBSUR, ZGATOP, ZGBTOP in coefficient sets of the surface and top paths
//   ZCTS     out W m-2, cooling-to-space term of layers KCTSLIM..46 (the others untouched)
//   ZFLUC    out W m-2, clear-sky flux pairs
void lwvb(const int& KNABS, const int& KNTRANS, int& KCTSLIM, const AbsorberColumn& ZABCU, const LevelD& ZADJD,
          const LevelD& ZADJU, const Arr1<Planck6, NRADLEV>& ZB, const LevelD& ZBINT, const double& ZBSUI,
          const Planck6& ZBSUR, const Planck6& ZBTOP, const LevelD& ZDISD, const LevelD& ZDISU, const double& PEMIS,
          const LevelD& PPMB, const LayerCoefSets& ZGA, const LayerCoefSets& ZGB, const CoefSet& ZGASUR,
          const CoefSet& ZGBSUR, const CoefSet& ZGATOP, const CoefSet& ZGBTOP, LayerD& ZCTS, FluxPair& ZFLUC);

// Carries the net flux at level KCTSLIM up to the top by the cooling-to-space
// terms: above KCTSLIM the upward component holds the whole net flux and the
// downward component is 0.
void carry_cooling_to_space(const int& KCTSLIM, const LayerD& ZCTS, FluxPair& Z);

}  // namespace ostrel::longwave
