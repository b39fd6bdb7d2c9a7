// Longwave radiative transfer of the 46-layer radiation column.
#pragma once

#include "radiation/longwave/lw_types.h"

namespace ostrel::longwave {

// Longwave cooling rates of the 46 layers and the fluxes at the top and at
// the surface, for the all-sky and the clear-sky column. The first call
// prints the package's notice on standard output. Not reentrant: the work
// arrays are static.
//   CO2MMR    in  kg/kg, carbon dioxide mass mixing ratio (positive)
//   CH4MMR    in  kg/kg, methane
//   N2OMMR    in  kg/kg, nitrous oxide
//   CFC11MMR  in  kg/kg, CFC-11
//   CFC12MMR  in  kg/kg, CFC-12
//   PPMB      in  hPa, pressure of each level (1 at the surface, 47 at the top)
//   PDP       in  Pa, pressure thickness of each layer (positive)
//   PPSOL     in  Pa, surface pressure (not used)
//   PDT0      in  K, surface temperature minus the air temperature at level 1
//   PEMIS     in  surface emissivity
//   PTL       in  K, temperature of each level
//   PTAVE     in  K, temperature of each layer
//   PWV       in  kg/kg, water vapour of each layer
//   POZON     in  kg/kg, ozone mass mixing ratio of each layer
//   PAER      in  aerosol amount of each layer and of 5 types
//   PCLDLD    in  effective cloud cover of each layer, looking up from a level
//   PCLDLU    in  effective cloud cover of each layer, looking down from a level
//   PVIEW     in  diffusivity factor
//   ZCOOL     out K/day, all-sky cooling rate of each layer, positive = cooling
//   ZCOOL0    out K/day, clear-sky cooling rate of each layer
//   ZTOPLW    out W m-2, all-sky outgoing flux at the top
//   ZSOLLW    out W m-2, all-sky net downward flux at the surface (normally negative)
//   ZTOPLW0   out W m-2, clear-sky outgoing flux at the top
//   ZSOLLW0   out W m-2, clear-sky net downward flux at the surface
// Reads SECDAY, GRAV and CPDRY from yomcst.
void lw(const double& CO2MMR, const double& CH4MMR, const double& N2OMMR, const double& CFC11MMR,
        const double& CFC12MMR, const LevelD& PPMB, const LayerD& PDP, const double& PPSOL, const double& PDT0,
        const double& PEMIS, const LevelD& PTL, const LayerD& PTAVE, const LayerD& PWV, const LayerD& POZON,
        const AerD& PAER, const LayerD& PCLDLD, const LayerD& PCLDLU, const double& PVIEW, LayerD& ZCOOL,
        LayerD& ZCOOL0, double& ZTOPLW, double& ZSOLLW, double& ZTOPLW0, double& ZSOLLW0);

}  // namespace ostrel::longwave
