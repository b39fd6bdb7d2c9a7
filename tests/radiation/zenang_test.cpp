#include <gtest/gtest.h>

#include <cmath>

#include "radiation/insolation.h"
#include "radiation/orbite.h"
#include "radiation/zenang.h"

namespace {

using ostrel::radiation::daily_mean_sun;
using ostrel::radiation::orbite;
using ostrel::radiation::zenang;

constexpr double kPi = 3.14159265358979323846;

// orbite stores the obliquity that zenang reads.
class Zenang : public ::testing::Test {
 protected:
  void SetUp() override {
    float sunlon = 0.0f;
    float sundist = 0.0f;
    orbite(81.0f, sunlon, sundist);
  }
};

struct Sun {
  float rmu0;
  float fract;
};

Sun run(float sunlon, float dayfrac, float dtavg, float rlat, float rlon = 0.0f) {
  Sun s{-1.0f, -1.0f};
  zenang(sunlon, dayfrac, dtavg, rlat, rlon, s.rmu0, s.fract);
  return s;
}

// Reference by brute force in double: the cosine of the zenith angle
// sampled finely over the interval, cos z = sin(lat) sin(decl) +
// cos(lat) cos(decl) cos(h), h the local hour angle (0 at noon). Returns the
// mean of max(cos z, 0) over the interval and the sunlit fraction.
struct Reference {
  double mean_cos;  // over the whole interval, 0 at night
  double fract;
};

Reference brute_force(double sunlon, double dayfrac, double dtavg, double rlat, double rlon) {
  const double decl = std::asin(std::sin(sunlon * kPi / 180) * std::sin(23.5 * kPi / 180));
  const double lat = rlat * kPi / 180;
  constexpr int kSteps = 200000;
  double sum = 0.0;
  int lit = 0;
  for (int i = 0; i < kSteps; ++i) {
    const double t = dayfrac * 86400 + (i + 0.5) * dtavg / kSteps + rlon * 240.0;
    const double h = 2 * kPi * (t / 86400.0 - 0.5);
    const double mu = std::sin(lat) * std::sin(decl) + std::cos(lat) * std::cos(decl) * std::cos(h);
    if (mu > 0) {
      sum += mu;
      ++lit;
    }
  }
  return {sum / kSteps, static_cast<double>(lit) / kSteps};
}

struct Case {
  const char* what;
  float sunlon, dayfrac, dtavg, rlat, rlon;
};

// Intervals of every kind: the model's mean cosine and sunlit fraction agree
// with the sampled sun to single-precision accuracy.
TEST_F(Zenang, AgreesWithSampledSun) {
  const Case cases[] = {
      {"equator, equinox, noon +- 1 h", 0.0f, 11.0f / 24, 7200.0f, 0.0f, 0.0f},
      {"equator, equinox, sunrise inside", 0.0f, 5.0f / 24, 7200.0f, 0.0f, 0.0f},
      {"equator, equinox, sunset inside", 0.0f, 17.5f / 24, 3600.0f, 0.0f, 0.0f},
      {"20 N, summer, afternoon", 90.0f, 14.0f / 24, 10800.0f, 20.0f, 0.0f},
      {"polar day, not crossing midnight", 90.0f, 0.3f, 20000.0f, 80.0f, 0.0f},
      {"polar day, crossing midnight", 90.0f, 0.9f, 17280.0f, 80.0f, 0.0f},
      {"H below pi, crossing midnight", 90.0f, 0.9f, 17280.0f, 65.0f, 0.0f},
      {"southern summer, crossing midnight", 270.0f, 0.95f, 30000.0f, -60.0f, 0.0f},
      {"longitude 90 E shifts local time", 0.0f, 0.2f, 7200.0f, 10.0f, 90.0f},
      {"radiation interval around 6 h", 30.0f, 5.5f / 24, 3600.0f, 20.0f, 0.0f},
      {"long interval, most of a day", 60.0f, 0.05f, 80000.0f, 40.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const Sun s = run(c.sunlon, c.dayfrac, c.dtavg, c.rlat, c.rlon);
    const Reference r = brute_force(c.sunlon, c.dayfrac, c.dtavg, c.rlat, c.rlon);
    EXPECT_NEAR(s.fract, r.fract, 2e-4) << c.what;
    EXPECT_NEAR(s.rmu0 * s.fract, r.mean_cos, 2e-4) << c.what;
    EXPECT_GE(s.fract, 0.0f) << c.what;
    EXPECT_LE(s.fract, 1.0f + 1e-6f) << c.what;
  }
}

TEST_F(Zenang, PolarDayIsSunlitForAnyInterval) {
  // 80 N at the June solstice: the Sun never sets.
  const float starts[] = {0.0f, 0.25f, 0.5f, 0.7f};
  for (float start : starts) {
    const Sun s = run(90.0f, start, 21600.0f, 80.0f);
    EXPECT_EQ(s.fract, 1.0f) << start;  // no interval here crosses midnight
    EXPECT_GT(s.rmu0, 0.0f) << start;
  }
  // Crossing midnight: the two pieces add up to the whole interval.
  const Sun s = run(90.0f, 0.8f, 43200.0f, 80.0f);
  EXPECT_NEAR(s.fract, 1.0f, 1e-6f);
}

TEST_F(Zenang, PolarNightIsDarkForAnyInterval) {
  // 80 N at the December solstice, also over more than half a day across
  // midnight.
  struct Interval {
    float start, length;
  };
  const Interval intervals[] = {{0.4f, 7200.0f}, {0.0f, 80000.0f}, {0.6f, 60000.0f}, {0.9f, 20000.0f}};
  for (const Interval& i : intervals) {
    const Sun s = run(270.0f, i.start, i.length, 80.0f);
    EXPECT_EQ(s.rmu0, 0.0f) << i.start;
    EXPECT_EQ(s.fract, 0.0f) << i.start;
  }
}

TEST_F(Zenang, NightIntervalIsDarkAndDayIntervalFullyLit) {
  const Sun night = run(0.0f, 0.8f, 7200.0f, 0.0f);  // 19:12 to 21:12
  EXPECT_EQ(night.rmu0, 0.0f);
  EXPECT_EQ(night.fract, 0.0f);
  const Sun night_across = run(0.0f, 0.95f, 7200.0f, 0.0f);  // 22:48 to 00:48
  EXPECT_EQ(night_across.rmu0, 0.0f);
  EXPECT_EQ(night_across.fract, 0.0f);
  const Sun day = run(0.0f, 0.4f, 7200.0f, 0.0f);  // 09:36 to 11:36
  EXPECT_EQ(day.fract, 1.0f);
}

TEST_F(Zenang, EquatorAtEquinoxOverTheDaylightHalf) {
  // 06:00 to 18:00 less a minute at each end: sunlit throughout, mean cosine
  // close to 2/pi.
  const Sun s = run(0.0f, 0.25f + 60.0f / 86400, 43200.0f - 120.0f, 0.0f);
  EXPECT_EQ(s.fract, 1.0f);
  EXPECT_NEAR(s.rmu0, 2.0 / kPi, 2e-3);
}

TEST_F(Zenang, VeryShortIntervalGivesInstantaneousCosine) {
  struct Moment {
    float sunlon, hour, rlat;
  };
  const Moment moments[] = {{0.0f, 10.0f, 20.0f}, {90.0f, 15.5f, 45.0f}, {200.0f, 12.0f, -30.0f}};
  for (const Moment& m : moments) {
    const Sun s = run(m.sunlon, m.hour / 24.0f, 4.0f, m.rlat);
    const double decl = std::asin(std::sin(m.sunlon * kPi / 180) * std::sin(23.5 * kPi / 180));
    const double lat = m.rlat * kPi / 180;
    const double h = 2 * kPi * (m.hour / 24.0 - 0.5);
    const double mu = std::sin(lat) * std::sin(decl) + std::cos(lat) * std::cos(decl) * std::cos(h);
    EXPECT_EQ(s.fract, 1.0f) << m.hour;
    EXPECT_NEAR(s.rmu0, mu, 1e-4) << m.hour;
  }
}

TEST_F(Zenang, IntervalOfNoLengthIsAnInstant) {
  // Both ends on the same hour angle: by day the cosine of that moment, by
  // night nothing; never a division of zero by zero.
  const Sun noon = run(0.0f, 0.5f, 0.0f, 0.0f);
  EXPECT_EQ(noon.fract, 1.0f);
  EXPECT_NEAR(noon.rmu0, 1.0f, 1e-6f);
  const Sun whole_day = run(0.0f, 0.5f, 86400.0f, 0.0f);
  EXPECT_EQ(whole_day.fract, 1.0f);
  EXPECT_NEAR(whole_day.rmu0, 1.0f, 1e-6f);
  const Sun midnight = run(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(midnight.fract, 0.0f);
  EXPECT_EQ(midnight.rmu0, 0.0f);
}

// At a pole on an equinox both the polar-day and the polar-night conditions
// hold. The interval routine takes it as polar day, the daily mean as polar
// night.
TEST_F(Zenang, PoleAtEquinoxDiffersFromDailyMean) {
  for (float rlat : {90.0f, -90.0f}) {
    const Sun s = run(0.0f, 0.3f, 7200.0f, rlat);
    EXPECT_EQ(s.fract, 1.0f) << rlat;
    EXPECT_NEAR(s.rmu0, 0.0f, 1e-6f) << rlat;  // the Sun on the horizon

    float rmu0 = -1.0f;
    float fract = -1.0f;
    daily_mean_sun(0.0f, rlat, rmu0, fract);
    EXPECT_EQ(fract, 0.0f) << rlat;
    EXPECT_EQ(rmu0, 0.0f) << rlat;
  }
}

}  // namespace
