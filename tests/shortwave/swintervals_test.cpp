// The two interval routines on a cloudy column: what enters at the top and
// what the surface reflects.
#include <gtest/gtest.h>

#include "radiation/shortwave/swroutines.h"
#include "radiation/shortwave/swtables.h"
#include "tests/shortwave/sw_column.h"

namespace ostrel::shortwave {
namespace {

struct Interval {
  Levels down, up;  // per unit incident flux
};

// Column set-up and both intervals for the given column.
struct IntervalRun {
  double ZCLEAR = 0;
  Interval one, two;
};
IntervalRun run_intervals(const testing::SwCall& s) {
  IntervalPair ZAKI;
  Layers ZCLD, ZDSIG, ZOZ;
  LayerAmounts ZUD;
  double ZFACT = 0, ZRMU = 0, ZSEC = 0;
  IntervalRun r;
  swu(s.SOLTOA, s.CO2MMR, s.PCLDSW, s.PPMB, s.PPSOL, s.ZRMU0, s.ZFRACT, s.PTAVE, s.PWV, ZAKI, ZCLD, r.ZCLEAR, ZDSIG,
      ZFACT, ZRMU, ZSEC, ZUD);
  const double ozone_factor = 4731553.283500671 / s.PPSOL / static_cast<double>(radiation::yomcst.GRAV);
  for (int k = 1; k <= NRADLAY; ++k) ZOZ(k) = s.POZON(k) * ozone_factor * s.PDP(k);
  sw1s(1, s.PALBD, s.PALBP, s.PCG, ZCLD, r.ZCLEAR, ZDSIG, s.POMEGA, ZOZ, ZRMU, ZSEC, s.PTAU, ZUD, r.one.down,
       r.one.up);
  sw2s(2, ZAKI, s.PALBD, s.PALBP, s.PCG, ZCLD, r.ZCLEAR, ZDSIG, s.POMEGA, ZOZ, ZRMU, ZSEC, s.PTAU, ZUD, s.PWV, s.PQS,
       r.two.down, r.two.up);
  return r;
}

TEST(ShortwaveIntervals, TopReceivesTheSolarFractionAndTheSurfaceReflectsItsAlbedo) {
  struct Case {
    const char* name;
    float fraction, tau, albedo;
  };
  const Case cases[] = {
      {"clear", 0.0f, 0.0f, 0.2f},
      {"partial cloud", 0.4f, 8.0f, 0.2f},
      {"overcast", 1.0f, 20.0f, 0.06f},
      {"black surface under partial cloud", 0.5f, 5.0f, 0.0f},
  };
  testing::set_yomcst();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::DriverColumn col = testing::tropical_column();
    for (int k = 3; k <= 6; ++k) {
      col.CLDFRAD(k) = c.fraction;
      col.CLDTAU(k) = c.tau;
    }
    col.ALBSOL = c.albedo;
    col.RMU0 = 0.7f;
    testing::SwCall s;
    testing::prepare(col, s);
    const IntervalRun r = run_intervals(s);
    const double cloudy = 1.0 - r.ZCLEAR;

    // Nothing is absorbed or scattered above the top. In interval 2 the
    // cloudy part carries the 1e-7 floor of its multiple-reflection paths.
    EXPECT_NEAR(r.one.down(NRADLEV), RSUN(1), 1e-15);
    EXPECT_NEAR(r.two.down(NRADLEV), RSUN(2) * (r.ZCLEAR + (1.0 + static_cast<double>(1e-7f)) * cloudy), 1e-15);

    // Direct-beam and diffuse albedos are equal here. In interval 2 the
    // cloudy part's flux products are floored at 1e-7 of the incident flux,
    // so even a black surface sends that much up.
    EXPECT_NEAR(r.one.up(1), c.albedo * r.one.down(1), 1e-15);
    EXPECT_NEAR(r.two.up(1), c.albedo * r.two.down(1), 2e-7);

    // Less comes out than went in, at every level.
    for (int k = 1; k <= NRADLEV; ++k) {
      EXPECT_GE(r.one.down(k), 0.0) << "level " << k;
      EXPECT_GE(r.one.up(k), 0.0) << "level " << k;
      EXPECT_GE(r.two.up(k), 0.0) << "level " << k;
      EXPECT_LE(r.one.up(k), RSUN(1)) << "level " << k;
      EXPECT_LE(r.two.up(k), RSUN(2)) << "level " << k;
    }
  }
}

}  // namespace
}  // namespace ostrel::shortwave
