// The day of the year advancing with a clock of many years: whole days of
// the clock through a 64-bit integer, the same as through a 32-bit one
// below 2^31 s (68 years), and right beyond it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "radiation/insolation.h"
#include "radiation/orbite.h"

namespace {

using ostrel::radiation::orbite;
using ostrel::radiation::radiation_step_insolation;

constexpr std::int32_t kDayOfYear = 81;

// Longitude and distance of the Sun at a radiation step with the day
// advancing with the clock and the sun following it.
void sun_at(float clock, float& sunlon, float& sundist) {
  const char ANRAD = 'n', DARAD = 'n', TDEP = 'y', DDEP = 'y', CALB = 'y';
  const float RLAT = 15.0f, START_HOUR = 0.0f, RAD_INTERVAL = 3600.0f, FIXED_ALBEDO = 0.3f;
  const float annual = 0.0f;
  float RMU0 = 0.0f, FRACT = 0.0f, ALBSOL = 0.0f;
  radiation_step_insolation(ANRAD, DARAD, TDEP, DDEP, CALB, RLAT, START_HOUR, RAD_INTERVAL, FIXED_ALBEDO,
                            kDayOfYear, clock, annual, annual, annual, annual, sunlon, sundist, RMU0, FRACT,
                            ALBSOL);
}

void expect_day(float clock, float daynum) {
  float sunlon = 0.0f, sundist = 0.0f, want_lon = 0.0f, want_dist = 0.0f;
  sun_at(clock, sunlon, sundist);
  orbite(daynum, want_lon, want_dist);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(sunlon), std::bit_cast<std::uint32_t>(want_lon))
      << "clock " << clock << " s, day " << daynum << ": " << sunlon << " " << want_lon;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(sundist), std::bit_cast<std::uint32_t>(want_dist))
      << "clock " << clock << " s, day " << daynum << ": " << sundist << " " << want_dist;
}

TEST(InsolationClock, DaysBelow2To31SecondsAreThoseOfA32BitConversion) {
  for (const float clock : {0.0f, 86399.0f, 86400.0f, 319 * 86400.0f + 100.0f, 1.0e9f, -90000.0f,
                            2147483520.0f /* the last float below 2^31 */}) {
    const std::int32_t days = static_cast<std::int32_t>(clock) / 86400;
    expect_day(clock, static_cast<float>(kDayOfYear + days));
  }
}

TEST(InsolationClock, DaysPast2To31Seconds) {
  const struct {
    float clock;
    std::int64_t days;
  } cases[] = {
      {2147483648.0f, 24855},    // 2^31 s
      {3.0e9f, 34722},           // 95 years
      {-3.0e9f, -34722},         // truncated towards zero
      {1.0e12f, 11574074},       // 999999995904 s
      // Beyond 2^63 s, and a clock that is not a number: not converted.
      {1.0e19f, INT64_MAX / 86400},
      {-1.0e19f, INT64_MIN / 86400},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) expect_day(c.clock, static_cast<float>(kDayOfYear + c.days));
}

}  // namespace
