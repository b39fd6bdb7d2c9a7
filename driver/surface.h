// Near-surface physics of the column: saturation humidities, bulk fluxes of
// heat and moisture from the sea with the gust of the convective
// downdraught, and the ocean mixed-layer budget of the sea-surface
// temperature.
#pragma once

#include "common/column.h"
#include "driver/state.h"

namespace ostrel::driver {

// Saturation specific humidity QSAT_SURF (kg/kg) over sea water at the
// sea-surface temperature TS2 (K), at the fixed surface pressure 1012.5 mb,
// reduced by 2 per cent for salinity.
void surface_saturation(const float& TS2, float& QSAT_SURF);

// Saturation specific humidity RS (kg/kg) of levels 1..N from the
// temperature T2 (K) and pressure P (mb): over water at or above 273.15 K,
// over ice below; the vapour pressure is capped at the level pressure.
void level_saturation(const int& N, const Column& T2, const Column& P, Column& RS);

// Bulk exchange between the sea and level 1 with the downdraught gust of
// this step. Reads TS1, QSAT_SURF, T2(1), R2(1), R1(1), P(1), PH(1..2),
// DD_VELOCITY, DD_TPERT, DD_QPERT of `s` and SURF_WIND (m/s) of `prm`; sets
// THETA1 (K), GUST_WIND (m/s), RHO_SURF (kg/m3 / 100), T_EXCHANGE (K m/s),
// Q_EXCHANGE (m/s), SENSIBLE_FLUX and LATENT_FLUX (W/m2, for the next
// step's convection) and the level-1 tendencies DT_SURF (K/s) and DQ_SURF
// (1/s). The net tendencies are not touched here.
void bulk_surface_exchange(const Params& prm, State& s);

// Rate of change SST_TENDENCY (K/s) of the sea-surface temperature from the
// mixed layer's budget: radiative input (the last radiation call's net
// surface flux with interactive radiation, otherwise the column integral of
// the applied cooling RCOOL) less the turbulent loss of the bulk exchange,
// over the heat capacity of MIXED_LAYER_DEPTH (m) of water.
void mixed_layer_tendency(const Params& prm, State& s);

}  // namespace ostrel::driver
