// Column set-up: effective cosine, cloud overlap, grey coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "radiation/shortwave/swroutines.h"
#include "radiation/shortwave/swtables.h"
#include "tests/shortwave/sw_column.h"

namespace ostrel::shortwave {
namespace {

struct ColumnSetup {
  IntervalPair ZAKI;
  Layers ZCLD, ZDSIG;
  double ZCLEAR = 0, ZFACT = 0, ZRMU = 0, ZSEC = 0;
  LayerAmounts ZUD;
};

ColumnSetup run_swu(const testing::SwCall& s, const Layers& cloud) {
  ColumnSetup o;
  swu(s.SOLTOA, s.CO2MMR, cloud, s.PPMB, s.PPSOL, s.ZRMU0, s.ZFRACT, s.PTAVE, s.PWV, o.ZAKI, o.ZCLD, o.ZCLEAR,
      o.ZDSIG, o.ZFACT, o.ZRMU, o.ZSEC, o.ZUD);
  return o;
}

class Swu : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::set_yomcst();
    testing::prepare(testing::tropical_column(), s_);
  }
  testing::SwCall s_;
};

TEST_F(Swu, CloudLayersOverlapMaximallyWhenAdjacentAndRandomlyOtherwise) {
  struct Layer {
    int k;
    double f;
  };
  struct Case {
    const char* name;
    std::vector<Layer> layers;
    double clear;
  };
  const Case cases[] = {
      {"single layer", {{10, 0.4}}, 0.6},
      {"adjacent layers", {{10, 0.3}, {11, 0.5}}, 0.5},
      {"layers with a clear layer between", {{10, 0.3}, {12, 0.5}}, 0.35},
      {"overcast layer among others", {{5, 0.2}, {10, 1.0}, {20, 0.3}}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layers cloud;
    cloud.fill(0.0);
    for (const Layer& l : c.layers) cloud(l.k) = l.f;
    const ColumnSetup o = run_swu(s_, cloud);
    EXPECT_NEAR(o.ZCLEAR, c.clear, 1e-12);
    // Each layer's fraction relative to the total cover.
    for (int k = 1; k <= NRADLAY; ++k) EXPECT_NEAR(o.ZCLD(k), cloud(k) / (1.0 - c.clear), 1e-12) << "layer " << k;
  }
}

TEST_F(Swu, ClearColumnHasNoNormalisedCloud) {
  Layers cloud;
  cloud.fill(0.0);
  const ColumnSetup o = run_swu(s_, cloud);
  EXPECT_EQ(o.ZCLEAR, 1.0);
  for (int k = 1; k <= NRADLAY; ++k) EXPECT_EQ(o.ZCLD(k), 0.0) << "layer " << k;
}

TEST_F(Swu, EffectiveCosineRunsFromOverheadToTheHorizon) {
  struct Case {
    double mu0, rmu, sec;
  };
  const Case cases[] = {{1.0, 1.0, 1.0}, {0.0, 1.0 / 35.0, 35.0}, {0.5, std::sqrt(307.0) / 35.0, 35.0 / std::sqrt(307.0)}};
  Layers cloud;
  cloud.fill(0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mu0);
    s_.ZRMU0 = c.mu0;
    const ColumnSetup o = run_swu(s_, cloud);
    EXPECT_NEAR(o.ZRMU, c.rmu, 1e-15);
    EXPECT_NEAR(o.ZSEC, c.sec, 1e-13);
    EXPECT_EQ(o.ZFACT, c.mu0 * s_.SOLTOA);
  }
}

TEST_F(Swu, GreyCoefficientsReproduceTheSlantColumnTransmission) {
  struct Case {
    const char* name;
    double co2mmr;
  };
  const Case cases[] = {{"present CO2", s_.CO2MMR}, {"no CO2", 0.0}};
  Layers cloud;
  cloud.fill(0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.CO2MMR = c.co2mmr;
    s_.ZRMU0 = 0.3;
    const ColumnSetup o = run_swu(s_, cloud);
    for (int i = 1; i <= 2; ++i) {
      SCOPED_TRACE(i);
      double column = 0.0;
      for (int k = 1; k <= NRADLAY; ++k) column += o.ZUD(i, k);
      const double u = o.ZSEC * column;
      ASSERT_TRUE(std::isfinite(o.ZAKI(i)));
      ASSERT_GT(o.ZAKI(i), 0.0);
      if (u > 0.0) {
        EXPECT_NEAR(std::exp(-o.ZAKI(i) * u), swtt(2, i, u), 1e-14);
      } else {
        // An empty column takes the small-amount limit, the initial slope of
        // the transmission.
        const double h = 1e-11;
        EXPECT_NEAR(o.ZAKI(i), (1.0 - swtt(2, i, h)) / h, 1e-3 * o.ZAKI(i));
      }
    }
  }
}

TEST(Swtt, ZeroAmountTransmitsEverythingAndOzoneKeepsItsLimit) {
  const int rows[][2] = {{1, 1}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
  for (const auto& r : rows) EXPECT_EQ(swtt(r[0], r[1], 0.0), 1.0) << r[0] << "," << r[1];
  EXPECT_NEAR(swtt(2, 3, 1e8), D(2, 3), 1e-6);
  EXPECT_GT(swtt(2, 3, 1e8), D(2, 3));
}

}  // namespace
}  // namespace ostrel::shortwave
