// Longwave absorber amounts.
#pragma once

#include "radiation/longwave/lw_types.h"

namespace ostrel::longwave {

// Absorber amounts of the 24 longwave absorbers, cumulated from the top of
// the radiation column down to each of its 139 sub-levels (the 47 levels
// and the two Gauss points of each layer), scaled with pressure, with
// temperature factors of each layer and with the diffusivity factor.
//   CO2MMR    in  kg/kg, carbon dioxide mass mixing ratio
//   CH4MMR    in  kg/kg, methane
//   N2OMMR    in  kg/kg, nitrous oxide
//   CFC11MMR  in  kg/kg, CFC-11
//   CFC12MMR  in  kg/kg, CFC-12
//   PAER      in  aerosol amount of each layer and type
//   PDP       in  Pa, pressure thickness of each layer
//   PPMB      in  hPa, pressure of each level
//   ZOZ       in  Pa, ozone volume mixing ratio times layer thickness
//   PTAVE     in  K, layer temperature
//   PVIEW     in  diffusivity factor
//   PWV       in  kg/kg, water vapour of each layer
//   ZABCU     out amounts from each sub-level to the top: ZABCU(m)(j),
//                 absorber j = 1..24, sub-level m = 1..139 (level k is
//                 sub-level 3k-2)
// Reads GRAV from yomcst.
void lwu(const double& CO2MMR, const double& CH4MMR, const double& N2OMMR, const double& CFC11MMR,
         const double& CFC12MMR, const AerD& PAER, const LayerD& PDP, const LevelD& PPMB, const LayerD& ZOZ,
         const LayerD& PTAVE, const double& PVIEW, const LayerD& PWV, AbsorberColumn& ZABCU);

}  // namespace ostrel::longwave
