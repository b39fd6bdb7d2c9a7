// Behaviour of the shortwave package through its entry point sw().
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/shortwave/sw_column.h"

namespace ostrel::shortwave {
namespace {

using testing::DriverColumn;
using testing::SwCall;

class Shortwave : public ::testing::Test {
 protected:
  void SetUp() override { testing::set_yomcst(); }

  static SwCall call(const DriverColumn& c) {
    SwCall s;
    testing::prepare(c, s);
    s.run();
    return s;
  }

  // Incident flux at the top: irradiance times cosine times sunlit fraction.
  static double incident(const SwCall& s) { return s.SOLTOA * s.ZRMU0 * s.ZFRACT; }

  static double hrfac() {
    return static_cast<double>(radiation::yomcst.GRAV) * static_cast<double>(radiation::yomcst.SECDAY) /
           static_cast<double>(radiation::yomcst.CPDRY);
  }
};

// Cloud fraction f and optical thickness tau in the layers lo..hi.
DriverColumn with_cloud(DriverColumn c, int lo, int hi, float f, float tau) {
  for (int k = lo; k <= hi; ++k) {
    c.CLDFRAD(k) = f;
    c.CLDTAU(k) = tau;
  }
  return c;
}

// Every output of one call, for comparisons between calls.
struct Outputs {
  Layers ZHEAT, ZHEAT0;
  double ZALBPLA, ZTOPSW, ZSOLSW, ZTOPSW0, ZSOLSW0;
};
Outputs outputs(const SwCall& s) {
  return {s.ZHEAT, s.ZHEAT0, s.ZALBPLA, s.ZTOPSW, s.ZSOLSW, s.ZTOPSW0, s.ZSOLSW0};
}
void expect_identical(const Outputs& a, const Outputs& b) {
  for (int k = 1; k <= NRADLAY; ++k) {
    EXPECT_EQ(a.ZHEAT(k), b.ZHEAT(k)) << "layer " << k;
    EXPECT_EQ(a.ZHEAT0(k), b.ZHEAT0(k)) << "layer " << k;
  }
  EXPECT_EQ(a.ZALBPLA, b.ZALBPLA);
  EXPECT_EQ(a.ZTOPSW, b.ZTOPSW);
  EXPECT_EQ(a.ZSOLSW, b.ZSOLSW);
  EXPECT_EQ(a.ZTOPSW0, b.ZTOPSW0);
  EXPECT_EQ(a.ZSOLSW0, b.ZSOLSW0);
}

// A column with a bit of everything: partial low cloud, an overcast thin
// middle cloud, and a partial high cloud.
DriverColumn mixed_clouds() {
  DriverColumn c = testing::tropical_column();
  c = with_cloud(c, 3, 5, 0.4f, 8.0f);
  c = with_cloud(c, 15, 15, 1.0f, 2.0f);
  c = with_cloud(c, 30, 31, 0.3f, 1.0f);
  return c;
}

TEST_F(Shortwave, SunDownOrNoSunlitFractionGivesZeroEverywhere) {
  struct Case {
    const char* name;
    float rmu0, fract;
  };
  const Case cases[] = {{"sun below the horizon", 0.0f, 1.0f}, {"no sunlit part of the interval", 0.6f, 0.0f}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    DriverColumn c = mixed_clouds();
    c.RMU0 = cs.rmu0;
    c.FRACT = cs.fract;
    const SwCall s = call(c);
    for (int k = 1; k <= NRADLAY; ++k) {
      EXPECT_EQ(s.ZHEAT(k), 0.0) << "layer " << k;
      EXPECT_EQ(s.ZHEAT0(k), 0.0) << "layer " << k;
    }
    EXPECT_EQ(s.ZALBPLA, 0.0);
    EXPECT_EQ(s.ZTOPSW, 0.0);
    EXPECT_EQ(s.ZSOLSW, 0.0);
    EXPECT_EQ(s.ZTOPSW0, 0.0);
    EXPECT_EQ(s.ZSOLSW0, 0.0);
  }
}

TEST_F(Shortwave, WithoutCloudAllSkyEqualsClearSky) {
  // Cloud optics are present but no layer has any cloud fraction.
  for (const float rmu0 : {1.0f, 0.5f, 0.05f}) {
    SCOPED_TRACE(rmu0);
    DriverColumn c = with_cloud(testing::tropical_column(), 3, 10, 0.0f, 20.0f);
    c.RMU0 = rmu0;
    const SwCall s = call(c);
    for (int k = 1; k <= NRADLAY; ++k) EXPECT_EQ(s.ZHEAT(k), s.ZHEAT0(k)) << "layer " << k;
    EXPECT_EQ(s.ZTOPSW, s.ZTOPSW0);
    EXPECT_EQ(s.ZSOLSW, s.ZSOLSW0);
    // The two intervals' solar fractions sum to 1 - 3e-8.
    EXPECT_NEAR(s.ZALBPLA, 1.0 - s.ZTOPSW / incident(s), 1e-7) << "reflected over incident";
  }
}

TEST_F(Shortwave, HeatingRatesAddUpToTheFluxDivergenceOfTheColumn) {
  struct Case {
    const char* name;
    DriverColumn column;
    float rmu0;
  };
  const Case cases[] = {
      {"clear, overhead sun", testing::tropical_column(), 1.0f},
      {"clear, low sun", testing::tropical_column(), 0.1f},
      {"mixed clouds, overhead sun", mixed_clouds(), 1.0f},
      {"mixed clouds, low sun", mixed_clouds(), 0.1f},
      {"thick overcast", with_cloud(testing::tropical_column(), 4, 8, 1.0f, 30.0f), 0.7f},
  };
  for (Case cs : cases) {
    SCOPED_TRACE(cs.name);
    cs.column.RMU0 = cs.rmu0;
    const SwCall s = call(cs.column);
    double absorbed = 0.0;
    double absorbed0 = 0.0;
    for (int k = 1; k <= NRADLAY; ++k) {
      absorbed += s.ZHEAT(k) * s.PDP(k) / hrfac();
      absorbed0 += s.ZHEAT0(k) * s.PDP(k) / hrfac();
    }
    const double tol = 1e-12 * incident(s);
    EXPECT_NEAR(absorbed, s.ZTOPSW - s.ZSOLSW, tol);
    EXPECT_NEAR(absorbed0, s.ZTOPSW0 - s.ZSOLSW0, tol);
    EXPECT_GT(absorbed, 0.0);
  }
}

TEST_F(Shortwave, DoublingTheSolarInputDoublesFluxesAndHeatingAndKeepsTheAlbedo) {
  struct Case {
    const char* name;
    void (*doubled)(DriverColumn&);
  };
  const Case cases[] = {
      {"solar constant", [](DriverColumn& c) { c.SOLAR_CONSTANT *= 2.0f; }},
      {"sunlit fraction", [](DriverColumn& c) { c.FRACT *= 2.0f; }},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    DriverColumn c = mixed_clouds();
    c.RMU0 = 0.6f;
    c.FRACT = 0.5f;
    const Outputs one = outputs(call(c));
    cs.doubled(c);
    const Outputs two = outputs(call(c));
    for (int k = 1; k <= NRADLAY; ++k) {
      EXPECT_EQ(two.ZHEAT(k), 2.0 * one.ZHEAT(k)) << "layer " << k;
      EXPECT_EQ(two.ZHEAT0(k), 2.0 * one.ZHEAT0(k)) << "layer " << k;
    }
    EXPECT_EQ(two.ZTOPSW, 2.0 * one.ZTOPSW);
    EXPECT_EQ(two.ZSOLSW, 2.0 * one.ZSOLSW);
    EXPECT_EQ(two.ZTOPSW0, 2.0 * one.ZTOPSW0);
    EXPECT_EQ(two.ZSOLSW0, 2.0 * one.ZSOLSW0);
    EXPECT_NEAR(two.ZALBPLA, one.ZALBPLA, 1e-15);
  }
}

TEST_F(Shortwave, AerosolAmountsHaveNoInfluence) {
  SwCall s;
  DriverColumn c = mixed_clouds();
  c.RMU0 = 0.4f;
  testing::prepare(c, s);
  s.run();
  const Outputs reference = outputs(s);
  for (const double amount : {0.0, 1.0, 1.0e6}) {
    SCOPED_TRACE(amount);
    s.PAER.fill(amount);
    s.run();
    expect_identical(outputs(s), reference);
  }
}

TEST_F(Shortwave, EverySunElevationGivesBoundedFluxes) {
  // Low sun and strongly absorbing layers bring the beam's attenuation close
  // to the diffuse eigenvalue of the layer solution; the results must stay
  // finite and physical through it.
  SwCall s;
  testing::prepare(mixed_clouds(), s);
  for (int i = 1; i <= 2000; ++i) {
    s.ZRMU0 = i * 0.0005;
    s.run();
    const double in = incident(s);
    ASSERT_TRUE(std::isfinite(s.ZALBPLA)) << "mu0 " << s.ZRMU0;
    EXPECT_GE(s.ZALBPLA, 0.0) << "mu0 " << s.ZRMU0;
    EXPECT_LE(s.ZALBPLA, 1.0) << "mu0 " << s.ZRMU0;
    EXPECT_LE(s.ZTOPSW, in) << "mu0 " << s.ZRMU0;
    EXPECT_LE(s.ZSOLSW, s.ZTOPSW) << "mu0 " << s.ZRMU0;
    EXPECT_GE(s.ZSOLSW, 0.0) << "mu0 " << s.ZRMU0;
    EXPECT_LE(s.ZSOLSW0, s.ZTOPSW0) << "mu0 " << s.ZRMU0;
    for (int k = 1; k <= NRADLAY; ++k) {
      ASSERT_TRUE(std::isfinite(s.ZHEAT(k)) && std::isfinite(s.ZHEAT0(k))) << "mu0 " << s.ZRMU0 << " layer " << k;
    }
  }
}

TEST_F(Shortwave, NoCarbonDioxideStillGivesFiniteFluxes) {
  DriverColumn c = mixed_clouds();
  c.CO2_PPMV = 0.0f;
  const SwCall s = call(c);
  DriverColumn with_co2 = mixed_clouds();
  const SwCall r = call(with_co2);
  EXPECT_TRUE(std::isfinite(s.ZTOPSW) && std::isfinite(s.ZSOLSW));
  for (int k = 1; k <= NRADLAY; ++k) ASSERT_TRUE(std::isfinite(s.ZHEAT(k))) << "layer " << k;
  // Without the mixed gases less is absorbed and more reaches the surface.
  EXPECT_GT(s.ZSOLSW, r.ZSOLSW);
  EXPECT_GT(s.ZSOLSW0, r.ZSOLSW0);
}

TEST_F(Shortwave, PhysicalCheckClearTropicalAtmosphereAbsorbs15To23Percent) {
  const SwCall s = call(testing::tropical_column());
  const double absorbed = (s.ZTOPSW0 - s.ZSOLSW0) / incident(s);
  std::printf("clear tropical, overhead sun, albedo 0.2: incident %.3f W/m2, net top %.3f, net surface %.3f, "
              "atmospheric absorption %.4f, planetary albedo %.4f\n",
              incident(s), s.ZTOPSW0, s.ZSOLSW0, absorbed, s.ZALBPLA);
  EXPECT_GT(absorbed, 0.15);
  EXPECT_LT(absorbed, 0.23);
}

TEST_F(Shortwave, PhysicalCheckThickLowCloudRaisesPlanetaryAlbedoAbove04) {
  const DriverColumn clear = testing::tropical_column();
  const DriverColumn cloudy = with_cloud(clear, 4, 6, 1.0f, 10.0f);  // about 925 to 850 hPa, total thickness 30
  const SwCall s = call(cloudy);
  std::printf("overcast low cloud (3 layers of optical thickness 10): planetary albedo %.4f (clear %.4f), "
              "net top %.3f W/m2, net surface %.3f W/m2\n",
              s.ZALBPLA, 1.0 - s.ZTOPSW0 / incident(s), s.ZTOPSW, s.ZSOLSW);
  EXPECT_GT(s.ZALBPLA, 0.4);
}

}  // namespace
}  // namespace ostrel::shortwave
