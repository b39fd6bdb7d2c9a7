// The model's own insolation: daily-mean and annual-mean sun, the ocean
// albedo, and the solar inputs of a radiation step in each of the four
// insolation modes (annual mean, daily mean, sun following the clock, sun at
// a fixed time of day). Single precision throughout. The switches are the
// driver's normalised yes/no characters, compared exactly.
#pragma once

#include <cstdint>

namespace ostrel::radiation {

// Ocean albedo for a zenith cosine MU (1): min(0.05 / (MU + 0.15), 0.15).
float ocean_albedo(float MU);

// Daily-mean zenith cosine and daylight fraction of a day.
// SUNLON in:  true longitude of the Sun that day, degrees
// RLAT   in:  latitude, degrees north
// RMU0   out: mean cosine of the zenith angle over the daylight hours
//             (0 in polar night)
// FRACT  out: daylight fraction of the day (1/pi x half-day angle)
// Reads OBLIQ of yomcst.
void daily_mean_sun(const float& SUNLON, const float& RLAT, float& RMU0, float& FRACT);

// How the daily-mean albedo turns degrees into radians for the declination:
// the start-up annual means and the daily-mean mode each use their own form.
enum class DegreeConversion {
  Annual,  // x 0.017453294
  Daily,   // x 3.1415927 x 0.0055555557
};

// Cosine-weighted daily-mean ocean albedo (1) of a day, sampled at 121 hour
// angles from local noon to local midnight; 1.0 on a day without sun.
// SUNLON in: true longitude of the Sun that day, degrees
// RLAT   in: latitude, degrees north
// Reads OBLIQ of yomcst.
float daily_mean_albedo(const float& SUNLON, const float& RLAT, DegreeConversion conv);

// Means over days 1..365 of the Earth-Sun distance, the daily-mean zenith
// cosine, the daylight fraction and the daily-mean ocean albedo, computed
// once at start-up when annual-mean insolation is selected. Calls orbite
// twice per day, so yomcst is set afterwards.
// RLAT           in:  latitude, degrees north
// ANNUAL_SUNDIST out: semi-major axes
// ANNUAL_RMU0    out: 1
// ANNUAL_FRACT   out: 1
// ANNUAL_ALBEDO  out: 1
void annual_insolation(const float& RLAT, float& ANNUAL_SUNDIST, float& ANNUAL_RMU0,
                       float& ANNUAL_FRACT, float& ANNUAL_ALBEDO);

// Solar inputs of a radiation step in the mode the switches select (the
// first that applies: ANRAD 'y' annual mean, DARAD 'y' daily mean, TDEP 'y'
// sun following the clock, otherwise sun at a fixed time of day).
// ANRAD, DARAD, TDEP, DDEP, CALB in: switches; DDEP 'y' advances the day of
//                   the year with the clock; CALB 'n' selects FIXED_ALBEDO
// RLAT           in:  latitude, degrees north
// START_HOUR     in:  hour of the day at the start of the run, h; the fixed
//                     hour of the sun
// RAD_INTERVAL   in:  interval between radiation steps, s
// FIXED_ALBEDO   in:  surface albedo used when CALB is 'n'
// DAY_OF_YEAR    in:  day of the year of the start day, 1 = 1 January
// CLOCK          in:  model time, s from midnight (longitude 0) of the start day
// ANNUAL_SUNDIST, ANNUAL_RMU0, ANNUAL_FRACT, ANNUAL_ALBEDO in: the start-up
//                     annual means, read only in annual-mean mode
// SUNLON         out: true longitude of the Sun, degrees; untouched in
//                     annual-mean mode
// SUNDIST        out: Earth-Sun distance, semi-major axes
// RMU0           out: mean zenith cosine over the sunlit part
// FRACT          out: sunlit fraction
// ALBSOL         out: surface albedo
// Every mode but the annual mean calls orbite, so yomcst is set afterwards.
void radiation_step_insolation(const char& ANRAD, const char& DARAD, const char& TDEP,
                               const char& DDEP, const char& CALB, const float& RLAT,
                               const float& START_HOUR, const float& RAD_INTERVAL,
                               const float& FIXED_ALBEDO, const std::int32_t& DAY_OF_YEAR,
                               const float& CLOCK, const float& ANNUAL_SUNDIST,
                               const float& ANNUAL_RMU0, const float& ANNUAL_FRACT,
                               const float& ANNUAL_ALBEDO, float& SUNLON, float& SUNDIST,
                               float& RMU0, float& FRACT, float& ALBSOL);

}  // namespace ostrel::radiation
