// Mean cosine of the solar zenith angle over the sunlit part of a time
// interval, and the sunlit fraction of the interval.
#pragma once

namespace ostrel::radiation {

// SUNLON  in:  true longitude of the Sun, degrees (from orbite)
// DAYFRAC in:  start of the interval, fraction of a day from midnight at
//              longitude 0 (above -1)
// DTAVG   in:  length of the interval, s (0 < DTAVG < 86400)
// RLAT    in:  latitude, degrees north
// RLON    in:  longitude, degrees east
// RMU0    out: mean cosine of the zenith angle over the sunlit part of the
//              interval; 0 when no part of it is sunlit
// FRACT   out: sunlit fraction of the interval, 0 to 1
//
// RMU0 x FRACT is the mean over the whole interval of the cosine counted as
// 0 while the Sun is down. Reads OBLIQ of yomcst: orbite must have been
// called before. An interval whose two ends fall on the same hour angle
// (zero length, or one whole day) is taken as an instant: the cosine of that
// moment with FRACT = 1 when the Sun is up there, 0 and 0 otherwise.
// Single precision throughout.
void zenang(const float& SUNLON, const float& DAYFRAC, const float& DTAVG,
            const float& RLAT, const float& RLON, float& RMU0, float& FRACT);

}  // namespace ostrel::radiation
