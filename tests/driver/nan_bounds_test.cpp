// Bounds of the time step that a value that is not a number does not pass:
// the cap of the saturation vapour pressure, the floor of the new humidity
// and the bounds of the water vapour handed to the radiation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "driver/leapfrog.h"
#include "driver/radiation_step.h"
#include "driver/sounding.h"
#include "driver/surface.h"

namespace ostrel::driver {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(NaNBounds, SaturationOfATemperatureThatIsNotANumberIsAtTheCap) {
  Column T, P, RS;
  T(1) = 400.0f;  // vapour pressure far above the level's 100 mb: capped
  T(2) = kNaN;
  T(3) = 290.0f;
  P(1) = P(2) = 100.0f;
  P(3) = 1000.0f;
  level_saturation(3, T, P, RS);
  EXPECT_EQ(RS(2), RS(1));
  EXPECT_NEAR(RS(2), 1.0f, 1e-6f);
  EXPECT_GT(RS(3), 0.01f);
  EXPECT_LT(RS(3), 0.02f);
}

TEST(NaNBounds, NewHumidityThatIsNotANumberIsFloored) {
  Params prm;
  prm.TIME_STEP = 300.0f;
  auto s = std::make_unique<State>();
  s->N = 3;
  for (int k = 1; k <= 3; ++k) {
    s->P(k) = 1000.0f - 100.0f * static_cast<float>(k);
    s->T1(k) = s->T2(k) = 290.0f;
    s->R1(k) = s->R2(k) = 0.01f;
  }
  s->FRNET(2) = kNaN;
  leapfrog_column(prm, *s);
  EXPECT_EQ(s->R2(2), HUMIDITY_FLOOR);
  EXPECT_EQ(s->R1(2), 0.01f + ASSELIN * ((0.01f + HUMIDITY_FLOOR) - 2.0f * 0.01f));
  EXPECT_EQ(s->R2(1), 0.01f);
  EXPECT_EQ(s->T2(2), 290.0f);
}

TEST(NaNBounds, WaterVapourOfTheRadiationDropsANaN) {
  auto s = std::make_unique<State>();
  const int n = 50;
  s->N = n;
  s->NCONV = n - 5;
  for (int k = 1; k <= n; ++k) {
    s->P(k) = 1000.0f - 19.0f * static_cast<float>(k - 1);
    s->T1(k) = s->T2(k) = 290.0f - 1.2f * static_cast<float>(k - 1);
    s->R1(k) = s->R2(k) = 0.01f;
    s->O3(k) = 1.0e-7f;
  }
  half_levels(n, s->P, s->PH);
  for (int k = 1; k <= n + 1; ++k) s->PAPRS(k) = 100.0f * s->PH(k);
  for (int k = 1; k <= n; ++k) s->PPLAY(k) = 100.0f * s->P(k);
  s->TS1 = s->TS2 = 300.0f;
  s->CLDF(2) = 0.5f;
  s->CLDQ(2) = kNaN;  // cloud water that is not a number: the vapour is R2
  s->R2(3) = kNaN;    // humidity that is not a number: the vapour is 0
  Params prm;
  prm.START_HOUR = 12.0f;
  prm.DAY_OF_YEAR = 196;
  prm.SOLAR_CONSTANT = 1360.0f;
  prm.CO2_PPMV = 400.0f;
  radiation_step(prm, *s);
  EXPECT_EQ(s->RV2(1), 0.01f);
  EXPECT_EQ(s->RV2(2), 0.01f);
  EXPECT_EQ(s->RV2(3), 0.0f);
  EXPECT_EQ(s->RV2(4), 0.01f);
}

}  // namespace
}  // namespace ostrel::driver
