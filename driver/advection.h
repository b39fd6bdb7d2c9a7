// Vertical advection of temperature and humidity by the prescribed large-
// scale pressure velocity.
#pragma once

#include "driver/state.h"

namespace ostrel::driver {

// Adds to the net tendencies FTNET (K/s) and FRNET (1/s) of `s` the first-
// order upwind advection by OMEGA (mb/s, positive sinking), modulated by
// cos(OMEGA_FREQ x CLOCK), with the adiabatic heating of temperature:
// descent takes its velocity and difference from the level above, ascent
// from the level's own velocity and the level below, the side chosen from
// the sign of the stored OMEGA. Level 1 first receives the surface
// tendencies DT_SURF and DQ_SURF, then its descent term; level N receives
// nothing. While CLOCK > (RUN_LENGTH - 10 s) - AVG_PERIOD, the temperature
// advection of levels 2..N-1 is also summed into FTBAR_ADV.
void vertical_advection(const Params& prm, State& s);

}  // namespace ostrel::driver
