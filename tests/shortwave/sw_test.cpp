// Behaviour of the shortwave package through its entry point sw().
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/shortwave/sw_column.h"

namespace ostrel::shortwave {
namespace {

using testing::DriverColumn;
using testing::SwCall;

constexpr int NTOP = NRADLEV;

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
