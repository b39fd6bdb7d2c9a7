// Potential intensity of a tropical cyclone over the model's sea surface,
// computed at every sample from the current column.
#pragma once

#include "driver/state.h"

namespace ostrel::driver {

// From T2, R2 and P on levels 1..NCONV of `s` and the sea-surface
// temperature SST_C (degrees Celsius, as stored in the sample's series):
// VPOT maximum wind (m/s), PPOT minimum central pressure (mb), TOUT outflow
// temperature (K).
void potential_intensity(const State& s, const float& SST_C, float& VPOT, float& PPOT, float& TOUT);

}  // namespace ostrel::driver
