// Cloud optical properties seen by the radiation.
#pragma once

#include <cstdint>

#include "common/column.h"

namespace ostrel::clouds {

// Value that marks an undefined cloud fraction or cloud water.
inline constexpr float UNDEF = 999.999f;

// Splits the cloud water into liquid and ice by temperature, forms the water
// paths of each layer and from them the longwave emissivity and the
// shortwave optical thickness (ice with a temperature-dependent effective
// radius). Cloud fractions of 0.001 or less are dropped. Levels whose cloud
// water or cloud fraction equals UNDEF are reported on standard output.
//
// NLEV     in:     number of levels N
// T2       in:     temperature, K
// PAPRS    in:     half-level pressure, Pa, levels 1..N+1
// PPLAY    -:      full-level pressure, Pa; not read
// CLDFRAD  in/out: cloud fraction; set to 0 where it is 0.001 or less
// CLDQRAD  in:     cloud water, kg/kg
// CLDEMI   out:    cloud longwave emissivity (UNDEF where the water is UNDEF)
// CLDTAU   out:    cloud shortwave optical thickness (UNDEF likewise)
// CLDFICE  out:    ice fraction of the cloud water
// CLDCOVER out:    total cloud cover by random overlap (UNDEF when any level
//                  is undefined)
// CLDPATH  out:    column cloud water path, kg m-2 (UNDEF likewise)
void optical(const std::int32_t& NLEV, const Column& T2, const HalfColumn& PAPRS,
             const Column& PPLAY, Column& CLDFRAD, const Column& CLDQRAD, Column& CLDEMI,
             Column& CLDTAU, Column& CLDFICE, float& CLDCOVER, float& CLDPATH);

}  // namespace ostrel::clouds
