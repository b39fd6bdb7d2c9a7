#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "radiation/insolation.h"
#include "radiation/orbite.h"
#include "radiation/zenang.h"

namespace {

using ostrel::radiation::annual_insolation;
using ostrel::radiation::daily_mean_albedo;
using ostrel::radiation::daily_mean_sun;
using ostrel::radiation::DegreeConversion;
using ostrel::radiation::ocean_albedo;
using ostrel::radiation::orbite;
using ostrel::radiation::radiation_step_insolation;

constexpr double kPi = 3.14159265358979323846;

class Insolation : public ::testing::Test {
 protected:
  void SetUp() override {
    float sunlon = 0.0f;
    float sundist = 0.0f;
    orbite(81.0f, sunlon, sundist);  // stores the obliquity
  }
};

// The driver's switches and inputs of one radiation step.
struct Step {
  char ANRAD = 'n', DARAD = 'n', TDEP = 'n', DDEP = 'n', CALB = 'y';
  float RLAT = 0.0f;
  float START_HOUR = 0.0f;
  float RAD_INTERVAL = 3600.0f;
  float FIXED_ALBEDO = 0.3f;
  std::int32_t DAY_OF_YEAR = 81;
  float CLOCK = 0.0f;
  float ANNUAL_SUNDIST = 0.0f, ANNUAL_RMU0 = 0.0f, ANNUAL_FRACT = 0.0f, ANNUAL_ALBEDO = 0.0f;
};

struct Solar {
  float SUNLON = -999.0f, SUNDIST = -1.0f, RMU0 = -1.0f, FRACT = -1.0f, ALBSOL = -1.0f;
};

Solar step(const Step& s) {
  Solar o;
  radiation_step_insolation(s.ANRAD, s.DARAD, s.TDEP, s.DDEP, s.CALB, s.RLAT, s.START_HOUR,
                            s.RAD_INTERVAL, s.FIXED_ALBEDO, s.DAY_OF_YEAR, s.CLOCK,
                            s.ANNUAL_SUNDIST, s.ANNUAL_RMU0, s.ANNUAL_FRACT, s.ANNUAL_ALBEDO,
                            o.SUNLON, o.SUNDIST, o.RMU0, o.FRACT, o.ALBSOL);
  return o;
}

TEST(OceanAlbedo, CappedForLowSunAndFallingToOverheadValue) {
  struct Case {
    float mu;
    float albedo;
    float tol;
  };
  const Case cases[] = {
      {1.0f, 0.0434783f, 1e-7f},  // Sun overhead
      {0.1f, 0.15f, 0.0f},        // cap
      {0.0f, 0.15f, 0.0f},
      {0.18333f, 0.15f, 1e-6f},   // where the cap ends
      {0.5f, 0.05f / 0.65f, 1e-7f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ocean_albedo(c.mu), c.albedo, c.tol) << c.mu;
  }
}

TEST_F(Insolation, DailyMeanAtEquatorOnEquinox) {
  float rmu0 = 0.0f;
  float fract = 0.0f;
  daily_mean_sun(0.0f, 0.0f, rmu0, fract);
  EXPECT_NEAR(fract, 0.5f, 1e-6f);
  EXPECT_NEAR(rmu0, 2.0 / kPi, 1e-6);
}

TEST_F(Insolation, DailyMeanInPolarNightAndPolarDay) {
  // 80 N in December: no sun, the day's albedo is 1.
  {
    Step s;
    s.DARAD = 'y';
    s.RLAT = 80.0f;
    s.DAY_OF_YEAR = 355;
    const Solar o = step(s);
    EXPECT_EQ(o.RMU0, 0.0f);
    EXPECT_EQ(o.FRACT, 0.0f);
    EXPECT_EQ(o.ALBSOL, 1.0f);
  }
  // 80 N in June: sunlit all day; the albedo is the cosine-weighted mean
  // over the full circle of hour angles, here compared with a fine
  // integration.
  {
    Step s;
    s.DARAD = 'y';
    s.RLAT = 80.0f;
    s.DAY_OF_YEAR = 172;
    const Solar o = step(s);
    EXPECT_EQ(o.FRACT, 1.0f);
    const double decl = std::asin(std::sin(o.SUNLON * kPi / 180) * std::sin(23.5 * kPi / 180));
    const double lat = 80.0 * kPi / 180;
    double sm = 0.0;
    double sa = 0.0;
    for (int i = 0; i < 100000; ++i) {
      const double h = kPi * (i + 0.5) / 100000;
      const double mu = std::sin(lat) * std::sin(decl) + std::cos(lat) * std::cos(decl) * std::cos(h);
      sm += mu;
      sa += std::fmin(0.05 / (mu + 0.15), 0.15) * mu;
    }
    EXPECT_NEAR(o.ALBSOL, sa / sm, 1e-4);
    EXPECT_NEAR(o.RMU0, sm / 100000, 1e-5);
  }
}

TEST_F(Insolation, DailyMeanAlbedoOfSunlessDayIsOne) {
  for (DegreeConversion conv : {DegreeConversion::Annual, DegreeConversion::Daily}) {
    EXPECT_EQ(daily_mean_albedo(270.0f, 85.0f, conv), 1.0f);
    EXPECT_EQ(daily_mean_albedo(90.0f, -85.0f, conv), 1.0f);
    const float equator = daily_mean_albedo(0.0f, 0.0f, conv);
    EXPECT_GT(equator, 0.0434783f);
    EXPECT_LT(equator, 0.15f);
  }
}

// Sun at a fixed hour: the tenth of a day centred on the start hour, the
// same window whatever the clock.
TEST_F(Insolation, FixedHourOfMidnightAndNoon) {
  struct Case {
    float hour;
    float rmu0;
    float fract;
    float albedo;
  };
  // Equator on the equinox: noon +- 1.2 h gives the mean of cos over
  // +- 0.1 pi, sin(0.1 pi) / (0.1 pi).
  const float noon_mu = static_cast<float>(std::sin(0.1 * kPi) / (0.1 * kPi));
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 0.15f},
      {12.0f, noon_mu, 1.0f, 0.05f / (noon_mu + 0.15f)},
  };
  for (const Case& c : cases) {
    for (float clock : {0.0f, 3600.0f, 50000.0f, 200000.0f}) {
      Step s;
      s.START_HOUR = c.hour;
      s.CLOCK = clock;
      const Solar o = step(s);
      EXPECT_NEAR(o.RMU0, c.rmu0, 2e-4) << c.hour << " " << clock;
      EXPECT_NEAR(o.FRACT, c.fract, 1e-5) << c.hour << " " << clock;
      EXPECT_NEAR(o.ALBSOL, c.albedo, 1e-4) << c.hour << " " << clock;
    }
  }
  // At 70 N in June the Sun is still up around midnight.
  Step s;
  s.RLAT = 70.0f;
  s.DAY_OF_YEAR = 172;
  const Solar o = step(s);
  EXPECT_EQ(o.FRACT, 1.0f);
  EXPECT_GT(o.RMU0, 0.0f);
}

TEST_F(Insolation, SunFollowingTheClockIsCentredOnTheClock) {
  // Equator on the equinox, hourly radiation: at noon the mean over
  // noon +- 30 min; at midnight dark; at 06:00 half the interval sunlit.
  struct Case {
    float clock;
    float rmu0;
    float fract;
  };
  const double h = kPi / 24;  // half an hour of hour angle
  const Case cases[] = {
      {43200.0f, static_cast<float>(std::sin(h) / h), 1.0f},
      {43200.0f + 86400.0f * 3, static_cast<float>(std::sin(h) / h), 1.0f},
      {0.0f + 86400.0f, 0.0f, 0.0f},
      {21600.0f, static_cast<float>((1 - std::cos(h)) / h), 0.5f},
  };
  for (const Case& c : cases) {
    Step s;
    s.TDEP = 'y';
    s.CLOCK = c.clock;
    const Solar o = step(s);
    EXPECT_NEAR(o.RMU0, c.rmu0, 3e-3) << c.clock;
    EXPECT_NEAR(o.FRACT, c.fract, 2e-3) << c.clock;
    EXPECT_EQ(o.ALBSOL, ocean_albedo(o.RMU0)) << c.clock;
  }
}

TEST_F(Insolation, DayOfYearAdvancesWithClockPastYearEnd) {
  struct Case {
    char ddep;
    float clock;
    float daynum;
  };
  const Case cases[] = {
      {'n', 319 * 86400.0f + 100.0f, 81.0f},
      {'y', 86399.0f, 81.0f},
      {'y', 86400.0f, 82.0f},
      {'y', 319 * 86400.0f + 100.0f, 400.0f},  // not wrapped after day 365
  };
  for (const Case& c : cases) {
    Step s;
    s.DDEP = c.ddep;
    s.TDEP = 'y';
    s.CLOCK = c.clock;
    const Solar o = step(s);
    float sunlon = 0.0f;
    float sundist = 0.0f;
    orbite(c.daynum, sunlon, sundist);
    EXPECT_EQ(o.SUNLON, sunlon) << c.ddep << " " << c.clock;
    EXPECT_EQ(o.SUNDIST, sundist) << c.ddep << " " << c.clock;
  }
}

TEST_F(Insolation, AnnualMeanModeGivesSameValuesEveryStep) {
  Step s;
  s.ANRAD = 'y';
  s.RLAT = 20.0f;
  annual_insolation(s.RLAT, s.ANNUAL_SUNDIST, s.ANNUAL_RMU0, s.ANNUAL_FRACT, s.ANNUAL_ALBEDO);
  // A year on this orbit: mean distance near 1, daylight near half the time.
  EXPECT_NEAR(s.ANNUAL_SUNDIST, 1.0f, 1e-3f);
  EXPECT_NEAR(s.ANNUAL_FRACT, 0.5f, 5e-3f);
  EXPECT_GT(s.ANNUAL_RMU0, 0.5f);
  EXPECT_LT(s.ANNUAL_RMU0, 0.8f);
  EXPECT_GT(s.ANNUAL_ALBEDO, 0.0434783f);
  EXPECT_LT(s.ANNUAL_ALBEDO, 0.15f);

  for (float clock : {0.0f, 10800.0f, 43200.0f, 1.0e6f, 3.0e7f}) {
    s.CLOCK = clock;
    const Solar o = step(s);
    EXPECT_EQ(o.SUNLON, -999.0f);  // no orbit at the step
    EXPECT_EQ(o.SUNDIST, s.ANNUAL_SUNDIST);
    EXPECT_EQ(o.RMU0, s.ANNUAL_RMU0);
    EXPECT_EQ(o.FRACT, s.ANNUAL_FRACT);
    EXPECT_EQ(o.ALBSOL, s.ANNUAL_ALBEDO);
  }
}

TEST_F(Insolation, AnnualMeanOfPolarLatitudeCountsDarkDays) {
  // At 85 N the days of polar night enter with zero cosine, zero daylight
  // and albedo 1; the sunlit days have ocean albedos of at most 0.15.
  constexpr float kLat = 85.0f;
  int dark = 0;
  for (int i = 1; i <= 365; ++i) {
    float sunlon = 0.0f, sundist = 0.0f, mu = 0.0f, fract = 0.0f;
    orbite(static_cast<float>(i), sunlon, sundist);
    daily_mean_sun(sunlon, kLat, mu, fract);
    if (fract == 0.0f) ++dark;
  }
  EXPECT_GT(dark, 120);
  float dist = 0.0f, mu = 0.0f, fract = 0.0f, alb = 0.0f;
  annual_insolation(kLat, dist, mu, fract, alb);
  EXPECT_GT(alb, dark / 365.0f);
  EXPECT_LT(alb, (dark + 0.15f * (365 - dark)) / 365.0f);
  EXPECT_LT(fract, (365 - dark) / 365.0f);
}

TEST_F(Insolation, FixedAlbedoInEveryModeKeepsTheGeometry) {
  Step annual;
  annual.ANRAD = 'y';
  annual_insolation(annual.RLAT, annual.ANNUAL_SUNDIST, annual.ANNUAL_RMU0,
                    annual.ANNUAL_FRACT, annual.ANNUAL_ALBEDO);
  Step daily;
  daily.DARAD = 'y';
  Step clock;
  clock.TDEP = 'y';
  clock.CLOCK = 40000.0f;
  Step fixed;
  fixed.START_HOUR = 10.0f;
  for (Step s : {annual, daily, clock, fixed}) {
    const Solar computed = step(s);
    s.CALB = 'n';
    s.FIXED_ALBEDO = 0.07f;
    const Solar prescribed = step(s);
    EXPECT_EQ(prescribed.ALBSOL, 0.07f);
    EXPECT_NE(computed.ALBSOL, 0.07f);
    EXPECT_EQ(prescribed.SUNDIST, computed.SUNDIST);
    EXPECT_EQ(prescribed.RMU0, computed.RMU0);
    EXPECT_EQ(prescribed.FRACT, computed.FRACT);
  }
}

// Reference daily-mean insolation from the standard astronomical formula
// (Hartmann, Global Physical Climatology, ch. 2):
//   Q = (S0 / pi) (d0/d)^2 (h0 sin(lat) sin(decl) + cos(lat) cos(decl) sin(h0)),
//   cos(h0) = -tan(lat) tan(decl),
// with the declination and the distance factor (d0/d)^2 of day n from
// Spencer's (1971) Fourier series, as tabulated in Liou, An Introduction to
// Atmospheric Radiation, ch. 2.
double textbook_daily_insolation(double s0, double rlat, int day) {
  const double g = 2 * kPi * (day - 1) / 365.0;
  const double decl = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) -
                      0.006758 * std::cos(2 * g) + 0.000907 * std::sin(2 * g) -
                      0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
  const double dist_factor = 1.000110 + 0.034221 * std::cos(g) + 0.001280 * std::sin(g) +
                             0.000719 * std::cos(2 * g) + 0.000077 * std::sin(2 * g);
  const double lat = rlat * kPi / 180;
  const double h0 = std::acos(std::fmax(-1.0, std::fmin(1.0, -std::tan(lat) * std::tan(decl))));
  return s0 / kPi * dist_factor *
         (h0 * std::sin(lat) * std::sin(decl) + std::cos(lat) * std::cos(decl) * std::sin(h0));
}

// The model's orbit advances one degree a day, so its seasons drift by a
// few days against the calendar towards the end of the year; the daily-mean
// insolation stays within 2 W/m2 of the textbook curve at the equator and
// within 5 W/m2 at 20 N, and the yearly means agree to 2 W/m2.
TEST_F(Insolation, DailyMeanFollowsTextbookSeasonalCurve) {
  constexpr double kSolarConstant = 1365.0;
  struct Case {
    float rlat;
    double daily_tol;
  };
  const Case cases[] = {{0.0f, 2.0}, {20.0f, 5.0}};
  for (const Case& c : cases) {
    double model_sum = 0.0;
    double ref_sum = 0.0;
    for (int day = 1; day <= 365; ++day) {
      Step s;
      s.DARAD = 'y';
      s.RLAT = c.rlat;
      s.DAY_OF_YEAR = day;
      const Solar o = step(s);
      const double model = kSolarConstant / (static_cast<double>(o.SUNDIST) * o.SUNDIST) *
                           o.RMU0 * o.FRACT;
      const double ref = textbook_daily_insolation(kSolarConstant, c.rlat, day);
      EXPECT_NEAR(model, ref, c.daily_tol) << "latitude " << c.rlat << " day " << day;
      model_sum += model;
      ref_sum += ref;
    }
    EXPECT_NEAR(model_sum / 365, ref_sum / 365, 2.0) << "latitude " << c.rlat;
  }
}

}  // namespace
