// The early ways out of `convect`: rejected source parcel, condensation
// level out of range, cloud base too high. Each leaves the outputs as
// cleared on entry and the cloud-base mass flux at 0.
#include <gtest/gtest.h>

#include <cmath>

#include "test_columns.h"

namespace ostrel::convection::testing {
namespace {

// A column whose level 1 at p1 holds air at t1 with relative humidity rh1,
// under a stable column from p2 upward (potential temperature `jump` above
// that of level 1 at level 2, rising by dtheta per level) at relative
// humidity rh_above; no level but the first lies below 948 mb unless p2
// does. The drier air above makes the moist static energy fall above
// level 1, so level 1 is the source.
TestColumn source_column(float p1, float p2, float step, float t1, float rh1, float jump,
                         float dtheta, float rh_above, int n = 50) {
  TestColumn c;
  c.N = n;
  c.NCONV = n - 5;
  float p[MAXLEV];
  pressures(p, n, p1, p2, step);
  const float theta1 = t1 / std::pow(p1 / 1000.0f, kKappaDry);
  for (int k = 1; k <= n; ++k) {
    c.P(k) = p[k - 1];
    const float th = k == 1 ? theta1 : theta1 + jump + dtheta * static_cast<float>(k - 2);
    c.T(k) = th * std::pow(c.P(k) / 1000.0f, kKappaDry);
  }
  c.set_half_levels();
  c.set_saturation();
  c.R(1) = rh1 * c.RS(1);
  for (int k = 2; k <= n; ++k) c.R(k) = rh_above * c.RS(k);
  return c;
}

// Checks that the call left everything as cleared on entry: the state of
// an exit with status 0, 2 or 3 before the parcel is lifted.
void expect_cleared(const ConvectResult& r, float cbmf, const TestColumn& entry,
                    const char* name) {
  EXPECT_EQ(cbmf, 0.0f) << name;
  for (int k = 1; k <= MAXLEV; ++k) {
    ASSERT_EQ(r.FT(k), 0.0f) << name << " level " << k;
    ASSERT_EQ(r.FR(k), 0.0f) << name << " level " << k;
    ASSERT_EQ(r.QCONDT(k), 0.0f) << name << " level " << k;
    ASSERT_EQ(cvt.PARCEL_TV(k), virt(entry.T(k), entry.R(k))) << name << " level " << k;
    ASSERT_EQ(cvt.DD_Q(k), entry.R(k)) << name << " level " << k;
    ASSERT_EQ(cvt.DD_MASS_FLUX(k), 0.0f) << name << " level " << k;
    ASSERT_EQ(cvt.UP_MASS_FLUX(k), 0.0f) << name << " level " << k;
    ASSERT_EQ(cvt.PEN_MASS_FLUX(k), 0.0f) << name << " level " << k;
    ASSERT_EQ(cvt.ENTR_RATE(k), 0.0f) << name << " level " << k;
    ASSERT_EQ(cvt.DETR_RATE(k), 0.0f) << name << " level " << k;
    ASSERT_EQ(cvt.RAIN_WATER(k), 0.0f) << name << " level " << k;
    // Members not reset on entry keep what they held.
    ASSERT_EQ(cvt.PARCEL_T(k), kMarker) << name << " level " << k;
    ASSERT_EQ(cvt.FALL_SPEED(k), kMarker) << name << " level " << k;
    ASSERT_EQ(cvt.MIX_FRACTION(1, k), kMarker) << name << " level " << k;
  }
  EXPECT_EQ(cvt.TOP_LEVEL, MAXLEV) << name;
  EXPECT_EQ(r.dd_velocity, 0.0f) << name;
  EXPECT_EQ(r.dd_tpert, 0.0f) << name;
  EXPECT_EQ(r.dd_qpert, 0.0f) << name;
  EXPECT_EQ(r.sum1, 0.0f) << name;
  EXPECT_EQ(r.sum2, 0.0f) << name;
}

struct ExitCase {
  const char* name;
  TestColumn column;
  int status;
};

void run_exit_cases(ExitCase* cases, int n) {
  for (int i = 0; i < n; ++i) {
    ExitCase& cs = cases[i];
    const TestColumn entry = cs.column;
    mark_cvt();
    float cbmf = 0.004f;  // a cloud of the previous step is dropped
    const ConvectResult r = run(cs.column, cbmf);
    EXPECT_EQ(r.status, cs.status) << cs.name;
    expect_cleared(r, cbmf, entry, cs.name);
  }
}

TEST(ConvectExits, RejectedSourceParcel) {
  // Cold: a column colder than 250 K everywhere.
  float p[50];
  pressures(p, 50, 1000.0f, 940.0f, 18.0f);
  TestColumn cold = stable_column(p, 50, 245.0f, 1.0f, 0.6f);
  // Dry: no level has positive moist static energy; the parcel then starts
  // from level 1, which is rejected as dry.
  TestColumn dry = tropical_column();
  for (int k = 1; k <= dry.N; ++k) dry.R(k) = 0.0f;
  // Moist static energy rising at every level: its minimum is taken at
  // NCONV - 1.
  TestColumn rising = stable_column(p, 50, 300.0f, 3.0f, 0.0f);
  for (int k = 1; k <= rising.N; ++k) rising.R(k) = 1e-4f;

  ExitCase cases[] = {
      {"source colder than 250 K", cold, CONV_NONE},
      {"dry column", dry, CONV_NONE},
      {"minimum of moist static energy at NCONV-1", rising, CONV_NONE},
  };
  run_exit_cases(cases, 3);
}

// The condensation level of a saturated source is the source pressure
// itself; 200 mb is accepted, 2000 mb and anything above 2000 or below
// 200 mb is not.
TEST(ConvectExits, CondensationLevelOutOfRange) {
  TestColumn at200 = source_column(200.0f, 196.0f, 3.5f, 260.0f, 1.0f, 3.0f, 3.0f, 0.1f);
  at200.R(1) = at200.RS(1);  // exactly saturated: relative humidity exactly 1
  TestColumn below200 = at200;
  below200.R(1) = 0.9999f * at200.RS(1);  // 199.996 mb
  TestColumn at2000 = source_column(2000.0f, 940.0f, 18.0f, 300.0f, 1.0f, 3.0f, 3.0f, 0.1f);
  at2000.R(1) = at2000.RS(1);

  ExitCase cases[] = {
      {"condensation level just below 200 mb", below200, CONV_LCL_OUT},
      {"condensation level at 2000 mb", at2000, CONV_LCL_OUT},
  };
  run_exit_cases(cases, 2);

  // Exactly 200 mb passes the test and the call carries on to the parcel.
  mark_cvt();
  float cbmf = 0.0f;
  const ConvectResult r = run(at200, cbmf);
  EXPECT_NE(r.status, CONV_LCL_OUT);
  EXPECT_NE(r.status, CONV_BASE_TOO_HIGH);
  EXPECT_NE(cvt.PARCEL_T(1), kMarker) << "the parcel was lifted from level 1";
}

// Relative humidity of the source that puts its condensation level at the
// given pressure.
float rh_for_lcl(float p1, float t1, float lcl) {
  double lo = 1e-4, hi = 1.0;
  for (int it = 0; it < 100; ++it) {
    const double rh = 0.5 * (lo + hi);
    const double c = t1 / ((1669.0 - t1) - 122.0 * rh);
    if (p1 * std::pow(rh, c) > lcl) hi = rh; else lo = rh;
  }
  return static_cast<float>(0.5 * (lo + hi));
}

// The cloud base is the first level above the source whose pressure is
// below the condensation level; at NCONV - 1 or without any such level the
// call ends with status 3.
TEST(ConvectExits, CloudBaseTooHigh) {
  // Levels 10 mb apart from 940 mb: NCONV = 45, P(44) = 520, P(45) = 510.
  auto column = [](float lcl) {
    TestColumn c = source_column(1000.0f, 940.0f, 10.0f, 300.0f, 0.5f, 0.5f, 0.5f, 0.001f);
    c.R(1) = rh_for_lcl(1000.0f, 300.0f, lcl) * c.RS(1);
    return c;
  };
  ExitCase cases[] = {
      {"cloud base at NCONV-1", column(525.0f), CONV_BASE_TOO_HIGH},
      {"no level above the condensation level", column(400.0f), CONV_BASE_TOO_HIGH},
  };
  ASSERT_EQ(cases[0].column.NCONV, 45);
  ASSERT_EQ(cases[0].column.P(44), 520.0f);
  run_exit_cases(cases, 2);

  // One level lower the cloud base is accepted.
  TestColumn c = column(535.0f);
  mark_cvt();
  float cbmf = 0.0f;
  const ConvectResult r = run(c, cbmf);
  EXPECT_NE(r.status, CONV_BASE_TOO_HIGH);
  EXPECT_NE(r.status, CONV_LCL_OUT);
  EXPECT_NE(cvt.PARCEL_T(1), kMarker);
}

}  // namespace
}  // namespace ostrel::convection::testing
