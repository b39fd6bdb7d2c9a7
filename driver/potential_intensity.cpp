#include "driver/potential_intensity.h"

namespace ostrel::driver {

void potential_intensity(const State&, const float&, float& VPOT, float& PPOT, float& TOUT) {
  VPOT = 0.0f;
  PPOT = 0.0f;
  TOUT = 0.0f;
}

}  // namespace ostrel::driver
