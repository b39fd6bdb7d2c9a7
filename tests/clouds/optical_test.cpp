#include "clouds/optical.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ostrel::Column;
using ostrel::HalfColumn;
using ostrel::clouds::optical;
using ostrel::clouds::UNDEF;

struct Level {
  float T;     // K
  float cldf;  // 1
  float cldq;  // kg/kg
};

struct Result {
  Column CLDFRAD, CLDEMI, CLDTAU, CLDFICE;
  float CLDCOVER = -1.0f, CLDPATH = -1.0f;
  std::string out;
};

constexpr float kLayerPa = 2500.0f;  // pressure thickness of every layer, Pa

Result run(const std::vector<Level>& levels) {
  Column T2, PPLAY, CLDQRAD;
  HalfColumn PAPRS;
  Result r;
  const int n = static_cast<int>(levels.size());
  for (int k = 1; k <= n; ++k) {
    const Level& l = levels[static_cast<std::size_t>(k - 1)];
    T2(k) = l.T;
    r.CLDFRAD(k) = l.cldf;
    CLDQRAD(k) = l.cldq;
  }
  for (int k = 1; k <= n + 1; ++k) PAPRS(k) = 100000.0f - kLayerPa * static_cast<float>(k - 1);
  const std::int32_t nlev = n;
  ::testing::internal::CaptureStdout();
  optical(nlev, T2, PAPRS, PPLAY, r.CLDFRAD, CLDQRAD, r.CLDEMI, r.CLDTAU, r.CLDFICE, r.CLDCOVER,
          r.CLDPATH);
  r.out = ::testing::internal::GetCapturedStdout();
  return r;
}

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) v.push_back(line);
  return v;
}

// Optical properties of a layer from its liquid and ice water paths (g/m2)
// and the ice effective radius (micrometres).
double tau_of(double liq, double ice, double radius) {
  return 0.75 * liq + (2.431 / radius + 0.003448) * ice;
}
double emi_of(double liq, double ice, double radius) {
  return 1.0 - std::exp(-0.13 * liq - 1.66 * ice * (1.0 / radius + 0.005));
}

// Cloud fractions of 0.001 or less (or not a number) are dropped with their
// optical properties; anything above stays as it is.
TEST(Optical, SmallFractionsAreDropped) {
  struct Case {
    float cldf;
    bool kept;
  };
  const Case cases[] = {
      {0.001f, false},
      {0.0005f, false},
      {0.0f, false},
      {std::numeric_limits<float>::quiet_NaN(), false},
      {std::nextafter(0.001f, 1.0f), true},
      {0.5f, true},
  };
  for (const Case& c : cases) {
    const Result r = run({{280.0f, c.cldf, 1.0e-4f}});
    if (c.kept) {
      EXPECT_EQ(r.CLDFRAD(1), c.cldf);
      EXPECT_GT(r.CLDTAU(1), 0.0f);
      EXPECT_GT(r.CLDEMI(1), 0.0f);
    } else {
      EXPECT_EQ(r.CLDFRAD(1), 0.0f) << c.cldf;
      EXPECT_EQ(r.CLDTAU(1), 0.0f) << c.cldf;
      EXPECT_EQ(r.CLDEMI(1), 0.0f) << c.cldf;
    }
    EXPECT_EQ(r.out, "");
  }
}

// Liquid above freezing, ice below -15 C, a linear mix between; the ice
// radius grows with temperature above -81.4 C and is 3.5 micrometres below.
TEST(Optical, PhaseAndIceRadius) {
  struct Case {
    const char* what;
    float T;
    double fice;
    double radius;
  };
  const Case cases[] = {
      {"warm", 290.0f, 0.0, 0.71 * (290.0 - 273.15) + 61.29},
      {"freezing point", 273.15f, 0.0, 61.29},
      {"mixed", 265.65f, 0.5, 0.71 * (265.65 - 273.15) + 61.29},
      {"all ice", 258.15f, 1.0, 0.71 * (258.15 - 273.15) + 61.29},
      {"cold ice", 230.0f, 1.0, 0.71 * (230.0 - 273.15) + 61.29},
      {"just below -81.4 C", 191.7f, 1.0, 3.5},
      {"far below -81.4 C", 185.0f, 1.0, 3.5},
      {"just above -81.4 C", 191.8f, 1.0, 0.71 * (191.8 - 273.15) + 61.29},
  };
  constexpr float kQ = 2.0e-5f;
  for (const Case& c : cases) {
    const Result r = run({{c.T, 0.6f, kQ}});
    const double path = 1000.0 / 9.8 * kQ * kLayerPa;  // g/m2
    const double liq = (1.0 - c.fice) * path;
    const double ice = c.fice * path;
    EXPECT_NEAR(r.CLDFICE(1), c.fice, 1e-6) << c.what;
    EXPECT_NEAR(r.CLDTAU(1), tau_of(liq, ice, c.radius), 1e-5 * tau_of(liq, ice, c.radius))
        << c.what;
    EXPECT_NEAR(r.CLDEMI(1), emi_of(liq, ice, c.radius), 1e-5) << c.what;
    EXPECT_EQ(r.CLDFRAD(1), 0.6f) << c.what;
  }
  // The radius is nearly continuous across -81.4 C.
  const Result below = run({{191.7f, 0.6f, kQ}});
  const Result above = run({{191.8f, 0.6f, kQ}});
  EXPECT_NEAR(above.CLDTAU(1), below.CLDTAU(1), 0.02 * below.CLDTAU(1));
}

TEST(Optical, CloudWithoutWaterIsTransparent) {
  for (float T : {290.0f, 265.0f, 220.0f}) {
    const Result r = run({{T, 0.4f, 0.0f}});
    EXPECT_EQ(r.CLDTAU(1), 0.0f) << T;
    EXPECT_EQ(r.CLDEMI(1), 0.0f) << T;
    EXPECT_EQ(r.CLDFRAD(1), 0.4f) << T;
  }
}

TEST(Optical, RandomOverlapCoverAndColumnPath) {
  const Result r = run({{290.0f, 0.5f, 1.0e-4f}, {270.0f, 0.0005f, 1.0e-4f}, {250.0f, 0.5f, 2.0e-5f}});
  EXPECT_NEAR(r.CLDCOVER, 0.75f, 1e-6f);  // the dropped layer counts as clear
  const double path = (1.0e-4 * 0.5 + 2.0e-5 * 0.5) * kLayerPa / 9.8;  // kg/m2
  EXPECT_NEAR(r.CLDPATH, path, 1e-6 * path);
}

// Undefined cloud water: one line from the first pass in level order from
// the bottom, then one line per undefined level from the top; the optical
// properties of such a level are the marker, also when its cloud is dropped.
TEST(Optical, UndefinedLevelsAreReportedInOrder) {
  const std::vector<Level> col = {
      {290.0f, 0.3f, 1.0e-4f},
      {280.0f, 0.0f, UNDEF},   // dropped fraction, undefined water
      {270.0f, UNDEF, 1.0e-4f},  // undefined fraction only
      {260.0f, 0.5f, UNDEF},
      {250.0f, 0.2f, 1.0e-5f},
  };
  const Result r = run(col);
  const std::vector<std::string> out = lines(r.out);
  ASSERT_EQ(out.size(), 5u) << r.out;
  EXPECT_EQ(out[0], " PB: CLDQ EQ UNDEF ");
  EXPECT_EQ(out[1], " PB: CLDQ EQ UNDEF ");
  const std::string head = " PB: k, CLDF, CLDQ: ";
  const int expected_k[] = {4, 3, 2};
  const float expected_f[] = {0.5f, UNDEF, 0.0f};
  const float expected_q[] = {UNDEF, 1.0e-4f, UNDEF};
  for (int i = 0; i < 3; ++i) {
    const std::string& line = out[static_cast<std::size_t>(2 + i)];
    EXPECT_EQ(line.size(), 62u) << line;
    ASSERT_EQ(line.rfind(head, 0), 0u) << line;
    std::istringstream v(line.substr(head.size()));
    int k = 0;
    float f = 0.0f, q = 0.0f;
    v >> k >> f >> q;
    EXPECT_EQ(k, expected_k[i]);
    EXPECT_FLOAT_EQ(f, expected_f[i]);
    EXPECT_FLOAT_EQ(q, expected_q[i]);
  }
  for (int k : {2, 4}) {
    EXPECT_EQ(r.CLDTAU(k), UNDEF) << k;
    EXPECT_EQ(r.CLDEMI(k), UNDEF) << k;
  }
  EXPECT_EQ(r.CLDFRAD(2), 0.0f);
  // The level with an undefined fraction is computed as usual.
  EXPECT_EQ(r.CLDFRAD(3), UNDEF);
  EXPECT_GT(r.CLDTAU(3), 0.0f);
  EXPECT_LT(r.CLDEMI(3), 1.0f);
  EXPECT_EQ(r.CLDCOVER, UNDEF);
  EXPECT_EQ(r.CLDPATH, UNDEF);
}

}  // namespace
