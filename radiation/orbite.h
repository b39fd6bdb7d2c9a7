// Position of the Earth on its orbit for a day number: true longitude of the
// Sun and Earth-Sun distance. Every call also stores the shared physical
// constants of `yomcst`.
#pragma once

namespace ostrel::radiation {

// DAYNUM  in:  day number, 1.0 = 1 January; any real value (also above 365)
// SUNLON  out: true longitude of the Sun, degrees from the vernal equinox,
//              not reduced to [0, 360)
// SUNDIST out: Earth-Sun distance, in semi-major axes of the orbit
//
// The mean anomaly advances by one degree per day, so the longitude makes a
// full circle in 360 days. Single precision throughout.
void orbite(const float& DAYNUM, float& SUNLON, float& SUNDIST);

}  // namespace ostrel::radiation
