#include "radiation/insolation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "radiation/orbite.h"
#include "radiation/yomcst.h"
#include "radiation/zenang.h"

namespace ostrel::radiation {

namespace {

constexpr float DEG2RAD = 0.017453294f;
constexpr float PI = 3.1415927f;
constexpr float INV_180 = 0.0055555557f;
constexpr float INV_PI = 0.31830987f;
constexpr float HALF_PI = 1.5707964f;
constexpr float ALBEDO_STEP = 0.026179941f;  // pi/120, hour-angle sampling
constexpr int ALBEDO_SAMPLES = 120;
constexpr float INV_YEAR = 0.002739726f;     // 1/365
constexpr int YEAR_DAYS = 365;
constexpr float INV_24 = 0.041666668f;
constexpr float INV_DAY_SECONDS = 1.1574074e-5f;
constexpr std::int32_t DAY_SECONDS = 86400;
constexpr float DAY_SECONDS_F = 86400.0f;
constexpr float FIXED_HOUR_WINDOW = 8640.0f;  // s, a tenth of a day
constexpr float FIXED_HOUR_SHIFT = 0.05f;     // half the window, in days
constexpr float NO_SUN_ALBEDO = 1.0f;
constexpr float LONGITUDE = 0.0f;             // the column sits at longitude 0

// Declination of the Sun, radians, from its longitude in degrees.
float declination(float sunlon, DegreeConversion conv) {
  if (conv == DegreeConversion::Annual) {
    return std::asin(std::sin(sunlon * DEG2RAD) * std::sin(yomcst.OBLIQ * DEG2RAD));
  }
  return std::asin(std::sin(sunlon * PI * INV_180) * std::sin(yomcst.OBLIQ * PI * INV_180));
}

// Whole days in the clock: the clock truncated towards zero to whole
// seconds, then divided by a day with truncation. Through a 64-bit integer,
// which gives the same days as a 32-bit one below 2^31 s (68 years) and
// holds every clock below 2^63 s; a clock beyond that, or one that is not a
// number, is not converted.
std::int64_t whole_days(float clock) {
  constexpr float kBound = 9.22337204e18f;  // 2^63 s
  if (clock >= kBound) return INT64_MAX / DAY_SECONDS;
  if (clock <= -kBound) return INT64_MIN / DAY_SECONDS;
  if (std::isnan(clock)) return 0;
  return static_cast<std::int64_t>(clock) / DAY_SECONDS;
}

}  // namespace

float ocean_albedo(float MU) { return std::min(0.05f / (MU + 0.15f), 0.15f); }

void daily_mean_sun(const float& SUNLON, const float& RLAT, float& RMU0, float& FRACT) {
  // The daily-mean daylight uses the same degree conversion as the annual means.
  const float decl = declination(SUNLON, DegreeConversion::Annual);
  const float lat = RLAT * DEG2RAD;

  // Half-day angle; polar night is tested before polar day.
  float H;
  if (lat >= HALF_PI + decl || decl - HALF_PI >= lat) {
    H = 0.0f;
  } else if (lat >= HALF_PI - decl || -HALF_PI - decl >= lat) {
    H = PI;
  } else {
    H = std::acos(0.0f - std::tan(lat) * std::tan(decl));
  }

  FRACT = INV_PI * H;
  if (H > 0.0f) {
    RMU0 = std::sin(lat) * std::sin(decl) + ((std::cos(lat) / H) * std::cos(decl)) * std::sin(H);
  } else {
    RMU0 = 0.0f;
  }
}

float daily_mean_albedo(const float& SUNLON, const float& RLAT, DegreeConversion conv) {
  const float decl = declination(SUNLON, conv);
  const float lat = RLAT * DEG2RAD;
  const float A = std::sin(lat) * std::sin(decl);
  const float B = std::cos(lat) * std::cos(decl);

  // Noon counts once, every other hour angle (midnight included) twice.
  const float mu0 = std::max(0.0f, A + B);
  float SM = mu0;
  float SA = ocean_albedo(mu0) * mu0;
  for (int j = 1; j <= ALBEDO_SAMPLES; ++j) {
    const float h = static_cast<float>(j) * ALBEDO_STEP;
    const float mu = std::max(0.0f, A + B * std::cos(h));
    SM = SM + 2.0f * mu;
    SA = SA + 2.0f * ocean_albedo(mu) * mu;
  }
  return SM == 0.0f ? NO_SUN_ALBEDO : SA / SM;
}

void annual_insolation(const float& RLAT, float& ANNUAL_SUNDIST, float& ANNUAL_RMU0,
                       float& ANNUAL_FRACT, float& ANNUAL_ALBEDO) {
  float sum_dist = 0.0f;
  float sum_mu = 0.0f;
  float sum_fract = 0.0f;
  float sum_alb = 0.0f;
  for (int i = 1; i <= YEAR_DAYS; ++i) {
    const float day = static_cast<float>(i);
    float sunlon = 0.0f;
    float dist = 0.0f;
    orbite(day, sunlon, dist);
    float mu = 0.0f;
    float fract = 0.0f;
    daily_mean_sun(sunlon, RLAT, mu, fract);

    float sunlon2 = 0.0f;
    float dist2 = 0.0f;
    orbite(day, sunlon2, dist2);
    const float alb = daily_mean_albedo(sunlon2, RLAT, DegreeConversion::Annual);

    sum_dist = sum_dist + dist;
    sum_mu = sum_mu + mu;
    sum_fract = sum_fract + fract;
    sum_alb = sum_alb + alb;
  }
  ANNUAL_SUNDIST = sum_dist * INV_YEAR;
  ANNUAL_RMU0 = sum_mu * INV_YEAR;
  ANNUAL_FRACT = sum_fract * INV_YEAR;
  ANNUAL_ALBEDO = sum_alb * INV_YEAR;
}

void radiation_step_insolation(const char& ANRAD, const char& DARAD, const char& TDEP,
                               const char& DDEP, const char& CALB, const float& RLAT,
                               const float& START_HOUR, const float& RAD_INTERVAL,
                               const float& FIXED_ALBEDO, const std::int32_t& DAY_OF_YEAR,
                               const float& CLOCK, const float& ANNUAL_SUNDIST,
                               const float& ANNUAL_RMU0, const float& ANNUAL_FRACT,
                               const float& ANNUAL_ALBEDO, float& SUNLON, float& SUNDIST,
                               float& RMU0, float& FRACT, float& ALBSOL) {
  float albedo;
  if (ANRAD == 'y') {
    SUNDIST = ANNUAL_SUNDIST;
    RMU0 = ANNUAL_RMU0;
    FRACT = ANNUAL_FRACT;
    albedo = ANNUAL_ALBEDO;
  } else {
    // Whole days of the clock, not wrapped after day 365.
    std::int64_t days = 0;
    if (DDEP == 'y') days = whole_days(CLOCK);
    const float DAYNUM = static_cast<float>(DAY_OF_YEAR + days);
    orbite(DAYNUM, SUNLON, SUNDIST);

    if (DARAD == 'y') {
      daily_mean_sun(SUNLON, RLAT, RMU0, FRACT);
      float sunlon2 = 0.0f;
      float dist2 = 0.0f;
      orbite(DAYNUM, sunlon2, dist2);
      albedo = daily_mean_albedo(sunlon2, RLAT, DegreeConversion::Daily);
    } else if (TDEP == 'y') {
      // Mean over one radiation interval centred on the clock.
      const float dayfrac =
          (std::fmod(CLOCK, DAY_SECONDS_F) - RAD_INTERVAL * 0.5f) * INV_DAY_SECONDS;
      zenang(SUNLON, dayfrac, RAD_INTERVAL, RLAT, LONGITUDE, RMU0, FRACT);
      albedo = ocean_albedo(RMU0);
    } else {
      // Mean over the tenth of a day centred on the start hour.
      const float dayfrac = START_HOUR * INV_24 - FIXED_HOUR_SHIFT;
      zenang(SUNLON, dayfrac, FIXED_HOUR_WINDOW, RLAT, LONGITUDE, RMU0, FRACT);
      albedo = ocean_albedo(RMU0);
    }
  }
  ALBSOL = (CALB == 'n') ? FIXED_ALBEDO : albedo;
}

}  // namespace ostrel::radiation
