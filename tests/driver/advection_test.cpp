#include "driver/advection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace ostrel::driver {
namespace {

constexpr int kN = 20;

// A column of kN levels 48 mb apart from 1000 mb with the temperature
// profile `profile`, dry unless moistened.
enum class Profile { Isothermal, DryAdiabatic, Tropical };

std::unique_ptr<State> column(Profile profile) {
  auto s = std::make_unique<State>();
  s->N = kN;
  for (int k = 1; k <= kN; ++k) {
    const float p = 1000.0f - 48.0f * static_cast<float>(k - 1);
    s->P(k) = p;
    switch (profile) {
      case Profile::Isothermal: s->T2(k) = 250.0f; break;
      case Profile::DryAdiabatic: s->T2(k) = 300.0f * std::pow(p / 1000.0f, 0.28541315f); break;
      case Profile::Tropical: s->T2(k) = 300.0f - 0.075f * (1000.0f - p); break;
    }
    s->R2(k) = 0.0f;
  }
  return s;
}

std::unique_ptr<State> moist_column() {
  auto s = column(Profile::Tropical);
  for (int k = 1; k <= kN; ++k) s->R2(k) = 0.016f * std::pow(s->P(k) / 1000.0f, 3.0f);
  return s;
}

Params params(float freq = 0.0f) {
  Params prm;
  prm.OMEGA_FREQ = freq;
  prm.RUN_LENGTH = 86400.0f;
  prm.AVG_PERIOD = 21600.0f;
  return prm;
}

void set_omega(State& s, float w) {
  for (int k = 1; k <= kN; ++k) s.OMEGA(k) = w;
}

TEST(VerticalAdvection, DescentInIsothermalAirWarmsAdiabatically) {
  auto s = column(Profile::Isothermal);
  const float w = 0.01f;  // 36 mb/h sinking
  set_omega(*s, w);
  vertical_advection(params(), *s);
  for (int j = 1; j <= kN - 1; ++j) {
    // Rd T omega / (cp p): no temperature difference to advect.
    const float want = 0.28541315f * 250.0f * w / s->P(j);
    EXPECT_NEAR(s->FTNET(j), want, want * 1e-5f) << "level " << j;
  }
}

TEST(VerticalAdvection, DryAdiabaticColumnIsNearlyNeutral) {
  auto s = column(Profile::DryAdiabatic);
  set_omega(*s, 0.01f);
  vertical_advection(params(), *s);
  // Below 300 mb, where the grid resolves the profile well.
  for (int j = 2; s->P(j) >= 300.0f; ++j) {
    const float adiabatic = 0.28541315f * s->T2(j) * 0.01f / s->P(j);
    EXPECT_LT(std::fabs(s->FTNET(j)), 0.1f * adiabatic) << "level " << j;
  }
}

TEST(VerticalAdvection, DescentDriesAndAscentMoistens) {
  for (const float w : {0.01f, -0.01f}) {
    auto s = moist_column();
    set_omega(*s, w);
    vertical_advection(params(), *s);
    for (int j = 2; j <= kN - 1; ++j) {
      if (w > 0.0f) {
        EXPECT_LT(s->FRNET(j), 0.0f) << "descent, level " << j;
        EXPECT_GT(s->FTNET(j), 0.0f) << "descent warms a stable column, level " << j;
      } else {
        EXPECT_GT(s->FRNET(j), 0.0f) << "ascent, level " << j;
        EXPECT_LT(s->FTNET(j), 0.0f) << "ascent cools a stable column, level " << j;
      }
    }
  }
}

TEST(VerticalAdvection, LevelOneSurfaceTermsAndLevelN) {
  const struct {
    const char* what;
    float omega;
  } cases[] = {{"descent", 0.01f}, {"ascent everywhere", -0.01f}, {"no motion", 0.0f}};
  for (const auto& c : cases) {
    auto s = moist_column();
    set_omega(*s, c.omega);
    s->OMEGA(1) = 5.0f;  // never used
    s->DT_SURF = 2.0e-5f;
    s->DQ_SURF = 3.0e-8f;
    s->FTNET(kN) = 7.0f;
    s->FRNET(kN) = 8.0f;
    vertical_advection(params(), *s);
    if (c.omega <= 0.0f) {
      EXPECT_EQ(s->FTNET(1), 2.0e-5f) << c.what << ": level 1 has no ascent term";
      EXPECT_EQ(s->FRNET(1), 3.0e-8f) << c.what;
    } else {
      EXPECT_NE(s->FTNET(1), 2.0e-5f) << c.what;
    }
    EXPECT_EQ(s->FTNET(kN), 7.0f) << c.what << ": level N is not advected";
    EXPECT_EQ(s->FRNET(kN), 8.0f) << c.what;
  }
}

TEST(VerticalAdvection, OmegaOfLevelOneHasNoEffect) {
  auto a = moist_column();
  auto b = moist_column();
  set_omega(*a, 0.01f);
  set_omega(*b, 0.01f);
  b->OMEGA(1) = -3.0f;
  vertical_advection(params(), *a);
  vertical_advection(params(), *b);
  for (int j = 1; j <= kN; ++j) {
    EXPECT_EQ(a->FTNET(j), b->FTNET(j)) << j;
    EXPECT_EQ(a->FRNET(j), b->FRNET(j)) << j;
  }
}

TEST(VerticalAdvection, ModulationAndUpwindSide) {
  // Mixed ascent and descent, so both upwind sides are in play.
  auto base = moist_column();
  for (int k = 1; k <= kN; ++k) base->OMEGA(k) = (k % 3 == 0 ? -0.01f : 0.012f);
  auto run = [&](float freq, float clock) {
    auto s = std::make_unique<State>(*base);
    s->CLOCK = clock;
    vertical_advection(params(freq), *s);
    return s;
  };
  const auto steady = run(0.0f, 0.0f);
  // Above 1000 days the factor is 1 whatever the clock.
  const auto later = run(0.0f, 5.0e6f);
  // Half a period: the factor is -1 (to rounding). The upwind side still
  // follows the stored velocity, so every tendency simply changes sign.
  const float freq = 6.28318f / 86400.0f;
  const auto reversed = run(freq, 43200.0f);
  // A quarter period: no advection left.
  const auto quarter = run(freq, 21600.0f);
  for (int j = 1; j <= kN - 1; ++j) {
    EXPECT_EQ(later->FTNET(j), steady->FTNET(j)) << j;
    EXPECT_EQ(later->FRNET(j), steady->FRNET(j)) << j;
    EXPECT_NEAR(reversed->FTNET(j), -steady->FTNET(j), std::fabs(steady->FTNET(j)) * 1e-5f) << j;
    EXPECT_NEAR(reversed->FRNET(j), -steady->FRNET(j), std::fabs(steady->FRNET(j)) * 1e-5f) << j;
    EXPECT_NEAR(quarter->FTNET(j), 0.0f, std::fabs(steady->FTNET(j)) * 1e-5f) << j;
  }
}

TEST(VerticalAdvection, WindowSumHasItsOwnMargin) {
  // Run length 1 day, averaging period 6 h: the window of the other sums
  // starts after 64800 s, the advection's 10 s earlier.
  const struct {
    const char* what;
    float clock;
    bool summed;
  } cases[] = {
      {"before the margin", 64780.0f, false},
      {"at the start of the margin", 64790.0f, false},
      {"inside the margin", 64795.0f, true},
      {"at the start of the other sums' window", 64800.0f, true},
      {"inside the window", 80000.0f, true},
  };
  for (const auto& c : cases) {
    auto s = moist_column();
    set_omega(*s, 0.01f);
    s->CLOCK = c.clock;
    vertical_advection(params(), *s);
    EXPECT_EQ(s->FTBAR_ADV(1), 0.0f) << c.what;
    EXPECT_EQ(s->FTBAR_ADV(kN), 0.0f) << c.what;
    for (int j = 2; j <= kN - 1; ++j) {
      EXPECT_EQ(s->FTBAR_ADV(j), c.summed ? s->FTNET(j) : 0.0f) << c.what << ", level " << j;
    }
  }
}

}  // namespace
}  // namespace ostrel::driver
