// Deep convection in tropical columns: conservation, bounds and the CFL
// status of a complete call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "test_columns.h"
#include "tests/test_names.h"

namespace ostrel::convection::testing {
namespace {

float cpn(float q) { return 1005.7f * (1.0f - q) + 1870.0f * q; }
float lv(float t) { return 2.501e6f - 630.0f * (t - 273.15f); }

double column_water(const TestColumn& c) {
  double w = 0.0;
  for (int k = 1; k <= c.NCONV + 1; ++k) w += static_cast<double>(c.R(k)) * c.dp(k);
  return w;
}

struct DeepCase {
  const char* name;
  float t_surface;   // K
  float offset;      // K, environment colder than the moist adiabat
  float cbmf;        // kg m-2 s-1 on entry
  float time_step;   // s
  float sensible, latent;  // W/m2
};

// The case as failure messages show it.
void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

const DeepCase kDeepCases[] = {
    {"first step, no cloud", 300.0f, 1.0f, 0.0f, 300.0f, 0.0f, 0.0f},
    {"established cloud, surface fluxes", 300.0f, 1.0f, 0.015f, 300.0f, 15.0f, 120.0f},
    {"warmer surface, long step", 302.0f, 0.5f, 0.01f, 900.0f, 10.0f, 100.0f},
    {"weakly buoyant", 299.0f, 0.3f, 0.005f, 600.0f, 5.0f, 80.0f},
};

class DeepConvection : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepConvection, ConservesAndStaysInBounds) {
  const DeepCase& cs = GetParam();
  TestColumn c = tropical_column(60, cs.t_surface, cs.offset);
  const TestColumn entry = c;
  float cbmf = cs.cbmf;
  mark_cvt();
  const ConvectResult r = run(c, cbmf, cs.time_step, cs.sensible, cs.latent);
  ASSERT_TRUE(r.status == CONV_COMPUTED || r.status == CONV_CFL) << r.status;
  ASSERT_GT(cbmf, 0.0f);
  const int top = cvt.TOP_LEVEL;
  const int cb = cloud_base(c);
  ASSERT_GT(cb, 1);
  ASSERT_GT(top, cb);
  ASSERT_LE(top, c.NCONV);
  EXPECT_GT(top, 40) << "deep convection reaches the upper troposphere";

  // Nothing above the cloud top; no condensate at level 1.
  for (int k = top + 1; k <= MAXLEV; ++k) {
    ASSERT_EQ(r.FT(k), 0.0f) << k;
    ASSERT_EQ(r.FR(k), 0.0f) << k;
    ASSERT_EQ(r.QCONDT(k), 0.0f) << k;
  }
  EXPECT_EQ(r.QCONDT(1), 0.0f);
  for (int k = 1; k <= MAXLEV; ++k) ASSERT_GE(r.QCONDT(k), 0.0f) << k;

  // Enthalpy: the column integral of CPN FT + LV FR vanishes to rounding.
  double e = 0.0, scale = 0.0;
  for (int k = 1; k <= top; ++k) {
    const double h = static_cast<double>(cpn(c.R(k))) * r.FT(k) * c.dp(k);
    const double l = static_cast<double>(lv(c.T(k))) * r.FR(k) * c.dp(k);
    e += h + l;
    scale += std::fabs(h) + std::fabs(l);
  }
  EXPECT_LT(std::fabs(e), 1e-5 * scale);

  // The mass fluxes that mix above the cloud base add up to the cloud-base
  // mass flux: all of it crosses the top of the cloud-base level, and of
  // every level between the source and the cloud base.
  for (int k = std::max(source_level(), 2); k <= cb; ++k) {
    EXPECT_NEAR(cvt.UP_MASS_FLUX(k), cbmf, 1e-5f * cbmf) << k;
  }
  EXPECT_EQ(cvt.UP_MASS_FLUX(1), 0.0f);
  EXPECT_EQ(cvt.PEN_MASS_FLUX(1), 0.0f);
  EXPECT_EQ(cvt.UP_MASS_FLUX(top), 0.0f);

  // The downdraught air is never supersaturated with respect to the level
  // below, nor negative.
  for (int i = 1; i <= top - 1; ++i) {
    const float cap = i >= 2 ? c.RS(i - 1) : c.RS(1);
    ASSERT_GE(cvt.DD_Q(i), 0.0f) << i;
    ASSERT_LE(cvt.DD_Q(i), cap) << i;
  }
  EXPECT_EQ(cvt.DD_Q(top), c.R(top - 1));
  EXPECT_EQ(cvt.DD_MASS_FLUX(1), 0.0f);
  EXPECT_GT(r.dd_velocity, 0.0f);
  EXPECT_EQ(r.dd_tpert, r.dd_qpert * 2486.825f);
  EXPECT_LE(r.dd_qpert, 0.0f) << "the downdraught brings drier air to the surface";

  // Physical sanity: the column's convective drying is the rain at the
  // ground (PRECIP less the rain of the supersaturation removal, which is
  // what the adjustment took out of the column), and the convection heats
  // and dries the free troposphere.
  const double removal =
      8.64e9 / (9800.0 * cs.time_step) * (column_water(entry) - column_water(c));
  const double rain = r.precip - removal;  // mm/day
  double drying = 0.0, heating = 0.0;
  for (int k = 1; k <= top; ++k) {
    drying -= static_cast<double>(r.FR(k)) * c.dp(k) * 100.0 / 9.8 * 86400.0;  // mm/day
    heating += static_cast<double>(cpn(c.R(k))) * r.FT(k) * c.dp(k) * 100.0 / 9.8;  // W/m2
  }
  EXPECT_GT(rain, 0.1);
  EXPECT_NEAR(drying / rain, 1.0, 0.02);
  EXPECT_NEAR(heating / (2.5e6 * rain / 86400.0), 1.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(TropicalColumns, DeepConvection, ::testing::ValuesIn(kDeepCases),
                         [](const ::testing::TestParamInfo<DeepCase>& info) {
                           return ostrel::testing::case_name(info.param.name);
                         });

// The CFL test compares G x (upward mass flux) with 1 / TIME_STEP and
// includes equality; a violation sets status 4 and leaves every output
// complete, exactly as without the violation.
TEST(ConvectCfl, StatusAtExactEquality) {
  // Without a cloud on entry nothing but PRECIP depends on the time step.
  // Find a column and a time step whose reciprocal is exactly the largest
  // value of G x (upward mass flux) over the cloud levels.
  TestColumn base;
  ConvectResult ref;
  float cbmf = 0.0f;
  float x = 0.0f;
  float dt = 0.0f;
  bool found = false;
  for (int attempt = 0; attempt < 20 && !found; ++attempt) {
    base = tropical_column(60, 300.0f, 1.0f + 0.01f * static_cast<float>(attempt));
    TestColumn c = base;
    cbmf = 0.0f;
    ref = run(c, cbmf, 300.0f);
    ASSERT_EQ(ref.status, CONV_COMPUTED);
    x = 0.0f;
    for (int i = 2; i <= cvt.TOP_LEVEL; ++i) {
      const float d = 0.01f / (base.PH(i) - base.PH(i + 1));
      x = std::max(x, (19.6f * d) * cvt.UP_MASS_FLUX(i));
    }
    ASSERT_GT(x, 0.0f);
    float lo = 1.0f / x;
    float hi = lo;
    for (int n = 0; n < 1000 && !found; ++n) {
      if (1.0f / lo == x) { dt = lo; found = true; }
      if (1.0f / hi == x) { dt = hi; found = true; }
      lo = std::nextafter(lo, 0.0f);
      hi = std::nextafter(hi, 1e30f);
    }
  }
  ASSERT_TRUE(found);
  float shorter = dt;
  while (!(1.0f / shorter > x)) shorter = std::nextafter(shorter, 0.0f);

  struct Case {
    const char* name;
    float time_step;
    int status;
  };
  const Case cases[] = {
      {"reciprocal time step equal to the largest value", dt, CONV_CFL},
      {"slightly shorter time step", shorter, CONV_COMPUTED},
  };
  for (const Case& cs : cases) {
    TestColumn col = base;
    float m = 0.0f;
    const ConvectResult r = run(col, m, cs.time_step);
    EXPECT_EQ(r.status, cs.status) << cs.name;
    EXPECT_EQ(m, cbmf) << cs.name;
    for (int k = 1; k <= MAXLEV; ++k) {
      ASSERT_EQ(r.FT(k), ref.FT(k)) << cs.name << " level " << k;
      ASSERT_EQ(r.FR(k), ref.FR(k)) << cs.name << " level " << k;
      ASSERT_EQ(r.QCONDT(k), ref.QCONDT(k)) << cs.name << " level " << k;
    }
    EXPECT_EQ(r.dd_velocity, ref.dd_velocity) << cs.name;
  }
}

}  // namespace
}  // namespace ostrel::convection::testing
