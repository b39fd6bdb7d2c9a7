// Cloud overlap and all-sky longwave fluxes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "radiation/longwave/lwc.h"
#include "tests/longwave/columns.h"

namespace ostrel::longwave {
namespace {

struct OverlapCase {
  const char* name;
  int layer_a, layer_b;    // two cloudy layers, a below b
  double cover_a, cover_b;
  double total;            // cover of the pair under maximum-random overlap
};

TEST(Overlap, AdjacentLayersOverlapSeparatedLayersAreRandom) {
  const OverlapCase cases[] = {
      {"adjacent halves", 10, 11, 0.5, 0.5, 0.5},
      {"separated halves", 10, 12, 0.5, 0.5, 0.75},
      {"adjacent unequal", 2, 3, 0.3, 0.6, 0.6},
      {"separated by several clear layers", 5, 30, 0.4, 0.4, 0.64},
      {"overcast below a half cover", 10, 12, 1.0, 0.5, 1.0},
  };
  auto Z = std::make_unique<Exchange>();
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    LayerD cover;
    cover.fill(0.0);
    cover(c.layer_a) = c.cover_a;
    cover(c.layer_b) = c.cover_b;
    cloud_cover_between_levels(cover, cover, *Z);
    // Looking up from the surface and down from the top.
    EXPECT_NEAR((*Z)(1, NRADLAY), c.total, 1e-15);
    EXPECT_NEAR((*Z)(NRADLEV, 1), c.total, 1e-15);
    // Looking up from a level between the two layers sees only the upper one.
    EXPECT_NEAR((*Z)(c.layer_a + 1, NRADLAY), c.cover_b, 1e-15);
    // Looking down from a level between the two layers sees only the lower one.
    EXPECT_NEAR((*Z)(c.layer_b, 1), c.cover_a, 1e-15);
  }
}

TEST(Overlap, OvercastLayerHidesEverythingBehindIt) {
  LayerD cover;
  cover.fill(0.0);
  cover(20) = 1.0;
  cover(25) = 0.3;
  auto Z = std::make_unique<Exchange>();
  cloud_cover_between_levels(cover, cover, *Z);
  for (int K = 1; K <= 20; ++K) {
    for (int l = 20; l <= NRADLAY; ++l) EXPECT_EQ((*Z)(K, l), 1.0) << K << " " << l;
  }
  for (int K = 21; K <= NRADLEV; ++K) {
    for (int l = 1; l <= 20; ++l) EXPECT_EQ((*Z)(K, l), 1.0) << K << " " << l;
  }
}

TEST(CloudyFluxes, WithoutCloudAllSkyEqualsClearSky) {
  const auto r = test::run_chain(test::rad_column(1013.0, 5.0));
  for (int K = 2; K <= NRADLEV; ++K) {
    EXPECT_EQ(r->ZFLUX(1, K), r->ZFLUC(1, K)) << K;
    EXPECT_EQ(r->ZFLUX(2, K), r->ZFLUC(2, K)) << K;
  }
  EXPECT_EQ(r->ZFLUX(2, 1), r->ZFLUC(2, 1));
  EXPECT_NEAR(r->ZFLUX(1, 1), r->ZFLUC(1, 1), 1e-10);
}

TEST(CloudyFluxes, OvercastBlackLayer) {
  constexpr int l = 30;  // an overcast black layer in the upper troposphere
  test::RadColumn c = test::rad_column(1013.0, 5.0);
  c.PCLDLD(l) = c.PCLDLU(l) = 1.0;
  const auto r = test::run_chain(c);
  ASSERT_GT(r->KCTSLIM, l + 1);
  // The cloud base radiates down and the cloud top up as black bodies at
  // the temperature of their levels.
  EXPECT_EQ(r->ZFLUX(2, l), -r->ZBINT(l));
  EXPECT_EQ(r->ZFLUX(1, l + 1), r->ZBINT(l + 1));
  // Beneath the cloud the downward flux is that of the cloud, not of the
  // sky: the exchange terms of the layers below the cloud only.
  for (int K = 1; K < l; ++K) {
    double s = 0.0;
    for (int m = K + 1; m <= l; ++m) s += r->ZCNTRB(K, m);
    EXPECT_NEAR(r->ZFLUX(2, K), -r->ZBINT(K) - s, 1e-9) << K;
    EXPECT_LT(r->ZFLUX(2, K), r->ZFLUC(2, K)) << K;  // more comes down
  }
  for (int K = l + 2; K <= r->KCTSLIM; ++K) EXPECT_LT(r->ZFLUX(1, K), r->ZFLUC(1, K)) << K;
}

TEST(CloudyFluxes, PartialCoverWeightsClearAndOvercast) {
  constexpr int l = 15;
  test::RadColumn overcast = test::rad_column(1013.0, 5.0);
  test::RadColumn partial = overcast;
  overcast.PCLDLD(l) = overcast.PCLDLU(l) = 1.0;
  partial.PCLDLD(l) = partial.PCLDLU(l) = 0.3;
  const auto o = test::run_chain(overcast);
  const auto p = test::run_chain(partial);
  for (int K = 1; K <= l; ++K) {
    EXPECT_NEAR(p->ZFLUX(2, K), 0.7 * p->ZFLUC(2, K) + 0.3 * o->ZFLUX(2, K), 1e-9) << K;
  }
  for (int K = l + 1; K <= p->KCTSLIM; ++K) {
    EXPECT_NEAR(p->ZFLUX(1, K), 0.7 * p->ZFLUC(1, K) + 0.3 * o->ZFLUX(1, K), 1e-9) << K;
  }
}

TEST(CloudyFluxes, DriverRatesAgreeAboveTheLimitLevelAndWithoutCloud) {
  test::RadColumn c = test::rad_column(1013.0, 2.0);
  const test::LwResult clear = test::call_lw(c);
  for (int k = 1; k <= NRADLAY; ++k) EXPECT_EQ(clear.ZCOOL(k), clear.ZCOOL0(k)) << k;
  EXPECT_EQ(clear.ZTOPLW, clear.ZTOPLW0);
  EXPECT_NEAR(clear.ZSOLLW, clear.ZSOLLW0, 1e-10);

  // Clouds in every layer: the rates from the limit level up stay clear-sky.
  const int kctslim = test::run_chain(c)->KCTSLIM;
  ASSERT_LT(kctslim, NRADLAY);
  c.PCLDLD.fill(0.2);
  c.PCLDLU.fill(0.2);
  const test::LwResult cloudy = test::call_lw(c);
  for (int k = kctslim; k <= NRADLAY; ++k) {
    EXPECT_NEAR(cloudy.ZCOOL(k), cloudy.ZCOOL0(k), 1e-9 * std::abs(cloudy.ZCOOL0(k))) << k;
  }
  EXPECT_LT(cloudy.ZTOPLW, cloudy.ZTOPLW0);
  EXPECT_GT(cloudy.ZSOLLW, cloudy.ZSOLLW0);  // clouds send more down to the surface

  // The surface pressure argument is not used.
  c.PPSOL = 5.0e4;
  const test::LwResult other = test::call_lw(c);
  for (int k = 1; k <= NRADLAY; ++k) EXPECT_EQ(other.ZCOOL(k), cloudy.ZCOOL(k)) << k;
  EXPECT_EQ(other.ZTOPLW, cloudy.ZTOPLW);
  EXPECT_EQ(other.ZSOLLW, cloudy.ZSOLLW);
}

}  // namespace
}  // namespace ostrel::longwave
