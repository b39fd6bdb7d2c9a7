// Longwave cloud overlap and all-sky fluxes.
#pragma once

#include "radiation/longwave/lw_types.h"

namespace ostrel::longwave {

// All-sky fluxes: black clouds filling part of a layer, maximum-random
// overlap of the effective cloud covers, overcast fluxes weighted with the
// probability that a layer holds the first cloud seen from a level.
//   KCTSLIM in  limit level of the cooling to space
//   PCLDLD  in  effective cloud cover of each layer, looking up from a level
//   PCLDLU  in  effective cloud cover of each layer, looking down from a level
//   PEMIS   in  surface emissivity
//   ZFLUC   in  W m-2, clear-sky flux pairs
//   ZBINT   in  W m-2, total Planck flux at each level
//   ZBSUI   in  W m-2, total Planck flux at the surface temperature
//   ZCTS    in  W m-2, cooling-to-space terms
//   ZCNTRB  in  W m-2, exchange terms
//   ZFLUX   out W m-2, all-sky flux pairs
void lwc(const int& KCTSLIM, const LayerD& PCLDLD, const LayerD& PCLDLU, const double& PEMIS, const FluxPair& ZFLUC,
         const LevelD& ZBINT, const double& ZBSUI, const LayerD& ZCTS, const Exchange& ZCNTRB, FluxPair& ZFLUX);

// Total cloud cover under maximum-random overlap between level K and the
// far boundary of layer l: ZCLM(K,l) for l >= K over the layers K..l
// (looking up, covers PCLDLD), for l < K over the layers l..K-1 (looking
// down, covers PCLDLU). Column 47 is left at 0.
void cloud_cover_between_levels(const LayerD& PCLDLD, const LayerD& PCLDLU, Exchange& ZCLM);

}  // namespace ostrel::longwave
