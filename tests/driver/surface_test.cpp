#include "driver/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace ostrel::driver {
namespace {

// Vapour pressure (mb) behind a saturation humidity at pressure p.
float vapour_pressure(float rs, float p) { return rs * p / (0.62197185f + 0.37802815f * rs); }

TEST(SurfaceSaturation, TropicalSeaSurface) {
  const struct {
    float sst_c, want, tol;
  } cases[] = {
      {28.0f, 0.02309f, 1e-4f},  // es 37.8 mb, reduced by 2 per cent for salinity
      {0.0f, 0.003688f, 1e-5f},  // es 6.112 mb
      {-5.0f, 0.002544f, 1e-5f}, // no ice branch over the sea
  };
  for (const auto& c : cases) {
    float q = 0.0f;
    surface_saturation(c.sst_c + 273.15f, q);
    EXPECT_NEAR(q, c.want, c.tol) << c.sst_c << " C";
  }
}

TEST(LevelSaturation, WaterIceSwitchAndCap) {
  Column T, P, RS;
  const float melt = 273.15f;
  T(1) = melt;                                  // water: 6.112 mb
  T(2) = std::nextafter(melt, 0.0f);            // ice: 6.107 mb
  T(3) = 300.0f;                                // 35.3 mb, below the cap
  T(4) = 320.0f;                                // about 106 mb, capped at 50 mb
  T(5) = 250.0f;                                // ice, 0.76 mb
  P(1) = 1000.0f;
  P(2) = 1000.0f;
  P(3) = 1000.0f;
  P(4) = 50.0f;
  P(5) = 400.0f;
  level_saturation(5, T, P, RS);
  EXPECT_NEAR(vapour_pressure(RS(1), P(1)), 6.112f, 2e-4f);
  EXPECT_NEAR(vapour_pressure(RS(2), P(2)), 6.107f, 1e-3f);
  EXPECT_LT(RS(2), RS(1)) << "saturation over ice is lower at the melting point";
  EXPECT_NEAR(vapour_pressure(RS(3), P(3)), 35.34f, 0.05f);
  EXPECT_NEAR(RS(4), 1.0f, 1e-6f) << "vapour pressure capped at the level pressure";
  EXPECT_NEAR(vapour_pressure(RS(5), P(5)), 0.76f, 0.02f);
}

// A temperature that is not a number gives a vapour pressure that is not
// one either; the cap at the level pressure replaces it.
TEST(LevelSaturation, TemperatureThatIsNotANumberIsAtTheCap) {
  Column T, P, RS;
  T(1) = 400.0f;  // far above the level's 100 mb: capped
  T(2) = std::nanf("");
  P(1) = 100.0f;
  P(2) = 100.0f;
  level_saturation(2, T, P, RS);
  EXPECT_EQ(RS(2), RS(1));
  EXPECT_NEAR(RS(2), 1.0f, 1e-6f);
}

class BulkExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<State>();
    s->N = 50;
    s->P(1) = 1012.5f;  // potential temperature equals temperature
    s->PH(1) = 1025.0f;
    s->PH(2) = 1000.0f;
    s->T2(1) = 299.0f;
    s->R2(1) = 0.016f;
    s->R1(1) = 0.016f;
    s->TS1 = 301.0f;
    s->TS2 = 301.0f;
    surface_saturation(s->TS2, s->QSAT_SURF);
    prm.SURF_WIND = 5.0f;
  }
  Params prm;
  std::unique_ptr<State> s;
};

TEST_F(BulkExchange, WithoutConvectionTheGustIsTheWind) {
  bulk_surface_exchange(prm, *s);
  EXPECT_EQ(s->THETA1, 299.0f);
  EXPECT_EQ(s->GUST_WIND, 5.0f);
  EXPECT_EQ(s->T_EXCHANGE, (s->TS1 - s->THETA1) * 5.0f);
  EXPECT_EQ(s->Q_EXCHANGE, (s->QSAT_SURF - s->R1(1)) * 5.0f);
  // Air density about 1.16 kg/m3 (held as a hundredth).
  EXPECT_NEAR(s->RHO_SURF * 100.0f, 1.17f, 0.02f);
  // 1.17 x 1005.7 x 0.0012 x 5 x 2 K and 1.17 x 2.5e6 x 0.0012 x 5 x dq.
  EXPECT_NEAR(s->SENSIBLE_FLUX, 14.1f, 0.3f);
  EXPECT_NEAR(s->LATENT_FLUX, 1.17f * 2.5e6f * 0.0012f * 5.0f * (s->QSAT_SURF - 0.016f), 2.0f);
  EXPECT_GT(s->DT_SURF, 0.0f) << "a warmer sea heats level 1";
  EXPECT_GT(s->DQ_SURF, 0.0f) << "a sea above the air's humidity moistens level 1";
  // Flux divergence over the 25 mb of level 1: H g / (cp dp).
  EXPECT_NEAR(s->DT_SURF, s->SENSIBLE_FLUX * 9.8f / (1005.7f * 2500.0f), 1e-8f);
}

TEST_F(BulkExchange, ZeroWindWithoutConvectionGivesNoFlux) {
  prm.SURF_WIND = 0.0f;
  bulk_surface_exchange(prm, *s);
  EXPECT_EQ(s->GUST_WIND, 0.0f);
  EXPECT_EQ(s->SENSIBLE_FLUX, 0.0f);
  EXPECT_EQ(s->LATENT_FLUX, 0.0f);
  EXPECT_EQ(s->DT_SURF, 0.0f);
  EXPECT_EQ(s->DQ_SURF, 0.0f);
}

TEST_F(BulkExchange, DowndraughtGust) {
  prm.SURF_WIND = 4.0f;
  s->DD_VELOCITY = 3.0f;  // gust 5 m/s, excess 1 m/s
  s->DD_TPERT = -2.0f;
  s->DD_QPERT = -0.003f;
  bulk_surface_exchange(prm, *s);
  EXPECT_EQ(s->GUST_WIND, 5.0f);
  EXPECT_EQ(s->T_EXCHANGE, (s->TS1 - s->THETA1) * 5.0f - (-2.0f) * 1.0f);
  EXPECT_EQ(s->Q_EXCHANGE, (s->QSAT_SURF - s->R1(1)) * 5.0f - (-0.003f) * 1.0f);
}

TEST_F(BulkExchange, PreviousLevelsOfSeaAndHumidity) {
  // The temperature difference takes TS1, the humidity difference R1(1);
  // TS2 and R2(1) enter only through QSAT_SURF and the density.
  bulk_surface_exchange(prm, *s);
  const float t_ex = s->T_EXCHANGE, q_ex = s->Q_EXCHANGE;
  s->TS2 = 310.0f;
  s->R2(1) = 0.010f;
  bulk_surface_exchange(prm, *s);
  EXPECT_EQ(s->T_EXCHANGE, t_ex);
  EXPECT_EQ(s->Q_EXCHANGE, q_ex);
  s->TS1 = 299.0f;
  s->R1(1) = s->QSAT_SURF;
  bulk_surface_exchange(prm, *s);
  EXPECT_EQ(s->T_EXCHANGE, 0.0f);
  EXPECT_EQ(s->Q_EXCHANGE, 0.0f);
}

TEST(MixedLayer, RadiativeInputOfEachMode) {
  // A column of 10 levels of 90 mb each with a uniform cooling, no
  // turbulent exchange, mixed layer of 10 m.
  auto s = std::make_unique<State>();
  s->N = 10;
  for (int k = 1; k <= 11; ++k) s->PH(k) = 1000.0f - 90.0f * static_cast<float>(k - 1);
  const float cooling = 1.5f * 1.1574074e-5f;
  for (int k = 1; k <= 10; ++k) s->RCOOL(k) = cooling;
  s->SOLSW = 200.0f;
  s->SOLLW = -50.0f;
  const float capacity = 10.0f * 1000.0f * 2500.0f;
  // Dry air: cp dp / g x cooling over 900 mb, about 160 W/m2.
  const float column = 1005.7f * 90000.0f / 9.8f * cooling;
  const struct {
    const char* what;
    char radint;
    bool cooled;
    float want;
  } cases[] = {
      {"interactive radiation: net surface flux", 'y', true, 150.0f / capacity},
      {"prescribed cooling: column integral", 'n', true, column / capacity},
      {"no radiation: cooling profile is zero", 'x', false, 0.0f},
  };
  for (const auto& c : cases) {
    Params prm;
    prm.RADINT = c.radint;
    prm.MIXED_LAYER_DEPTH = 10.0f;
    for (int k = 1; k <= 10; ++k) s->RCOOL(k) = c.cooled ? cooling : 0.0f;
    mixed_layer_tendency(prm, *s);
    EXPECT_NEAR(s->SST_TENDENCY, c.want, std::fabs(c.want) * 1e-5f + 1e-15f) << c.what;
  }
}

TEST(MixedLayer, TurbulentLossCoolsTheSea) {
  auto s = std::make_unique<State>();
  s->N = 1;
  s->PH(1) = 1000.0f;
  s->PH(2) = 975.0f;
  s->T2(1) = 299.0f;
  s->R2(1) = 0.016f;
  s->RHO_SURF = 0.0117f;
  s->T_EXCHANGE = 10.0f;    // 2 K x 5 m/s
  s->Q_EXCHANGE = 0.035f;   // 7 g/kg x 5 m/s
  Params prm;
  prm.RADINT = 'y';         // before the first radiation call: no input
  prm.MIXED_LAYER_DEPTH = 10.0f;
  mixed_layer_tendency(prm, *s);
  // Loss (cp T_ex + L Q_ex) rho 0.0012: about 14 + 122 W/m2.
  const float cp = (1.0f - 0.016f) * 1005.7f + 1870.0f * 0.016f;
  const float lh = 2501000.0f - 630.0f * (299.0f - 273.15f);
  const float loss = (cp * 10.0f + 0.035f * lh) * 1.17f * 0.0012f;
  EXPECT_NEAR(s->SST_TENDENCY, -loss / 2.5e7f, 1e-11f);
  EXPECT_LT(s->SST_TENDENCY, 0.0f);
}

}  // namespace
}  // namespace ostrel::driver
