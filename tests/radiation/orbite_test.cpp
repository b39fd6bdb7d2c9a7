#include <gtest/gtest.h>

#include <cmath>

#include "radiation/orbite.h"

namespace {

using ostrel::radiation::orbite;

constexpr double kEcc = 0.016724;
constexpr double kPerihelionDist = 0.99972034 / (1.0 + 0.016724);
constexpr double kAphelionDist = 0.99972034 / (1.0 - 0.016724);
constexpr double kPi = 3.14159265358979323846;

// Shift of the mean anomaly at the equinox (degrees): twice the perihelion
// series at 282.04 degrees, from the orbital elements themselves.
double equinox_shift_degrees() {
  const double e = kEcc;
  const double r = std::sqrt(1.0 - e * e);
  const double w = 282.04 * kPi / 180.0;
  const double A = (e / 2 + e * e * e / 8) * (1 + r) * std::sin(w) -
                   (e * e / 4) * (0.5 + r) * std::sin(2 * w) +
                   (e * e * e / 8) * (1.0 / 3.0 + r) * std::sin(3 * w);
  return 2 * A * 180.0 / kPi;
}

struct Orbit {
  float sunlon;
  float sundist;
};

Orbit at(float day) {
  Orbit o{0.0f, 0.0f};
  orbite(day, o.sunlon, o.sundist);
  return o;
}

double declination(double sunlon_deg) {
  return std::asin(std::sin(sunlon_deg * kPi / 180) * std::sin(23.5 * kPi / 180));
}

TEST(Orbite, PerihelionAtZeroMeanAnomaly) {
  const float day = static_cast<float>(81.0 + 282.04 - equinox_shift_degrees());
  const Orbit o = at(day);
  EXPECT_NEAR(o.sunlon, 282.04, 2e-3);
  EXPECT_NEAR(o.sundist, kPerihelionDist, 1e-6);
  // The distance is smallest there, largest half an orbit (180 days) later,
  // and the orbit closes after 360 days.
  EXPECT_GT(at(day - 1.0f).sundist, o.sundist);
  EXPECT_GT(at(day + 1.0f).sundist, o.sundist);
  EXPECT_NEAR(at(day + 180.0f).sundist, kAphelionDist, 1e-6);
  EXPECT_NEAR(at(day + 360.0f).sundist, o.sundist, 1e-6);
  EXPECT_NEAR(at(day + 360.0f).sunlon, o.sunlon + 360.0f, 2e-3);
}

// Sun's longitude on chosen days: not reduced to [0, 360).
TEST(Orbite, LongitudeOnChosenDays) {
  struct Case {
    float day;
    double sunlon;
    double tol;
  };
  const Case cases[] = {
      {81.0f, 0.0, 1e-4},   // vernal equinox
      {1.0f, -82.0, 0.1},   // 1 January, before the equinox
      {442.0f, 361.0, 0.1}, // past a full circle
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(at(c.day).sunlon, c.sunlon, c.tol) << "day " << c.day;
  }
}

TEST(Orbite, DistanceAndDeclinationPeriodicInLongitude) {
  // Day 442 lies one circle (360 days) after day 82: same position.
  for (float day : {1.0f, 82.0f, 200.0f, 300.0f}) {
    const Orbit a = at(day);
    const Orbit b = at(day + 360.0f);
    EXPECT_NEAR(b.sunlon - a.sunlon, 360.0, 2e-3) << day;
    EXPECT_NEAR(b.sundist, a.sundist, 1e-6) << day;
    EXPECT_NEAR(declination(b.sunlon), declination(a.sunlon), 1e-5) << day;
  }
}

TEST(Orbite, DistanceStaysBetweenPerihelionAndAphelion) {
  for (int i = -400; i <= 800; ++i) {
    const Orbit o = at(static_cast<float>(i));
    EXPECT_GE(o.sundist, kPerihelionDist - 1e-6) << i;
    EXPECT_LE(o.sundist, kAphelionDist + 1e-6) << i;
    // The longitude advances by about one degree a day (a little more near
    // perihelion, a little less near aphelion).
    const Orbit next = at(static_cast<float>(i + 1));
    EXPECT_NEAR(next.sunlon - o.sunlon, 1.0, 0.04) << i;
  }
}

}  // namespace
