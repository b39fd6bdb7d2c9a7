// Trigger, closure of the cloud-base mass flux and the parcel temperature
// that `cvt` keeps from call to call.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "test_columns.h"

namespace ostrel::convection::testing {
namespace {

constexpr float kExcess = 0.9f;  // parcel excess without surface fluxes, K

// Margin of the trigger at the cloud base cb after a call: the parcel's
// loaded virtual temperature minus (the environment's less the excess).
float trigger_margin(const TestColumn& after, int cb) {
  return cvt.PARCEL_TV(cb) - (virt(after.T(cb), after.R(cb)) - kExcess);
}

// Smallest humidity q (in float order) with virt(t, q) - 0.9 >= target.
float humidity_for(float t, float target, float q_guess) {
  auto key = [](float x) { return std::bit_cast<std::int32_t>(x); };
  std::int32_t lo = key(q_guess * 0.5f), hi = key(q_guess * 1.5f);
  while (lo < hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (virt(t, std::bit_cast<float>(mid)) - kExcess >= target) hi = mid; else lo = mid + 1;
  }
  return std::bit_cast<float>(lo);
}

// A tropical column whose parcel reaches its cloud base exactly at the
// trigger threshold: PARCEL_TV(cb) == TV(cb) - 0.9 in single precision.
struct ThresholdColumn {
  TestColumn column;
  int cb = 0;
  bool exact = false;
};

ThresholdColumn threshold_column() {
  ThresholdColumn out;
  auto margin_for = [&](const TestColumn& column) {
    TestColumn after = column;
    float cbmf = 0.0f;
    mark_cvt();
    run(after, cbmf);
    out.cb = cloud_base(after);
    return trigger_margin(after, out.cb);
  };
  // Shift the free troposphere until the margin is small (secant steps
  // within the range of shifts that keep source level and cloud base)...
  TestColumn c;
  float x0 = -2.0f, x1 = -1.0f;
  float m0 = margin_for(tropical_column(60, 300.0f, x0));
  for (int it = 0; it < 20; ++it) {
    c = tropical_column(60, 300.0f, x1);
    const float m1 = margin_for(c);
    if (std::fabs(m1) < 2e-4f) break;
    const float x2 = x1 - m1 * (x1 - x0) / (m1 - m0);
    x0 = x1;
    m0 = m1;
    x1 = x2;
  }
  // ...then move the humidity of the cloud-base level until the margin is
  // exactly 0 (the geopotential of the level follows, so repeat).
  for (int it = 0; it < 20; ++it) {
    const float margin = margin_for(c);
    if (margin == 0.0f) {
      out.exact = true;
      break;
    }
    c.R(out.cb) = humidity_for(c.T(out.cb), cvt.PARCEL_TV(out.cb), c.R(out.cb));
  }
  out.column = c;
  return out;
}

// With no cloud on entry, a parcel whose loaded virtual temperature at the
// cloud base equals that of the environment less the excess fails the
// trigger; a parcel warmer by the smallest amount passes it. The parcel
// just passing has no buoyancy to drive a cloud: the closure gives 0 and
// the call ends with status 1.
TEST(ConvectTrigger, FailsAtExactEqualityPassesJustAbove) {
  const ThresholdColumn th = threshold_column();
  ASSERT_TRUE(th.exact) << "could not construct the threshold column";
  const int cb = th.cb;
  const int nconv = th.column.NCONV;

  // Exactly at the threshold: the trigger fails.
  {
    TestColumn c = th.column;
    const TestColumn entry = c;
    mark_cvt();
    float cbmf = 0.0f;
    const ConvectResult r = run(c, cbmf);
    EXPECT_EQ(r.status, CONV_NONE);
    EXPECT_EQ(cbmf, 0.0f);
    EXPECT_EQ(cvt.TOP_LEVEL, MAXLEV);
    for (int k = 1; k <= MAXLEV; ++k) {
      ASSERT_EQ(r.FT(k), 0.0f) << k;
      ASSERT_EQ(r.FR(k), 0.0f) << k;
      ASSERT_EQ(r.QCONDT(k), 0.0f) << k;
      ASSERT_EQ(cvt.DD_Q(k), entry.R(k)) << k;
    }
    // The parcel was lifted to the cloud base and no higher.
    EXPECT_NE(cvt.PARCEL_T(cb), kMarker);
    for (int k = cb + 1; k <= MAXLEV; ++k) {
      ASSERT_EQ(cvt.PARCEL_T(k), kMarker) << k;
      ASSERT_EQ(cvt.PARCEL_TV(k), virt(entry.T(k), entry.R(k))) << k;
    }
    EXPECT_EQ(r.dd_velocity, 0.0f);
  }

  // One step more buoyant: the trigger passes.
  {
    TestColumn c = th.column;
    c.R(cb) = std::nextafter(c.R(cb), 0.0f);
    while (virt(c.T(cb), c.R(cb)) - kExcess >= virt(th.column.T(cb), th.column.R(cb)) - kExcess) {
      c.R(cb) = std::nextafter(c.R(cb), 0.0f);
    }
    TestColumn after = c;
    mark_cvt();
    float cbmf = 0.0f;
    const ConvectResult r = run(after, cbmf);
    ASSERT_GT(trigger_margin(after, cb), 0.0f);
    EXPECT_EQ(r.status, CONV_COMPUTED);
    // The closure gives 0 from 0: the call ends before the mass fluxes.
    EXPECT_EQ(cbmf, 0.0f);
    EXPECT_GT(cvt.TOP_LEVEL, cb);
    EXPECT_LE(cvt.TOP_LEVEL, nconv);
    for (int k = 1; k <= MAXLEV; ++k) {
      ASSERT_EQ(r.FT(k), 0.0f) << k;
      ASSERT_EQ(r.FR(k), 0.0f) << k;
      ASSERT_EQ(r.QCONDT(k), 0.0f) << k;
      ASSERT_EQ(cvt.UP_MASS_FLUX(k), 0.0f) << k;
      ASSERT_EQ(cvt.DD_MASS_FLUX(k), 0.0f) << k;
      ASSERT_EQ(cvt.RAIN_WATER(k), 0.0f) << k;
    }
    // The initial state of the later stages: downdraught humidity shifted
    // up one level, cold fall speed, no mixtures.
    EXPECT_EQ(cvt.DD_Q(1), after.R(1));
    for (int k = 2; k <= nconv + 1; ++k) ASSERT_EQ(cvt.DD_Q(k), after.R(k - 1)) << k;
    for (int k = 1; k <= nconv + 1; ++k) {
      ASSERT_EQ(cvt.FALL_SPEED(k), 5.5f) << k;
      ASSERT_EQ(cvt.MIX_FRACTION(k, 1), 0.0f) << k;
      ASSERT_EQ(cvt.MIX_FRACTION(1, k), 0.0f) << k;
    }
    // The parcel was lifted to the top of the range.
    for (int k = cb; k <= nconv; ++k) ASSERT_NE(cvt.PARCEL_T(k), kMarker) << k;
    EXPECT_EQ(cvt.PARCEL_T(nconv + 1), kMarker);
    EXPECT_NE(cvt.PARCEL_TV(nconv + 1), virt(th.column.T(nconv + 1), th.column.R(nconv + 1)));
    EXPECT_EQ(r.dd_velocity, 0.0f);
    EXPECT_EQ(r.dd_qpert, 0.0f);
  }
}

// With a cloud on entry there is no trigger: the cloud-base mass flux
// decays by 1 - TIME_STEP/6000 plus the buoyancy term, whatever the sign
// of the buoyancy, and is never negative.
TEST(ConvectClosure, DecaysFromPositiveMassFlux) {
  struct Case {
    const char* name;
    float offset;     // environment colder than the moist adiabat by (K)
    float time_step;  // s
  };
  const Case cases[] = {
      {"buoyant parcel, 300 s", 1.0f, 300.0f},
      {"buoyant parcel, 1200 s", 1.0f, 1200.0f},
      {"parcel colder than its environment, 600 s", -2.5f, 600.0f},
  };
  for (const Case& cs : cases) {
    const float old_a = 0.01f, old_b = 0.02f;
    TestColumn ca = tropical_column(60, 300.0f, cs.offset);
    TestColumn cb_ = ca;
    float new_a = old_a, new_b = old_b;
    const ConvectResult ra = run(ca, new_a, cs.time_step);
    const ConvectResult rb = run(cb_, new_b, cs.time_step);
    EXPECT_NE(ra.status, CONV_NONE) << cs.name;
    EXPECT_NE(rb.status, CONV_NONE) << cs.name;
    const float decay = 1.0f - cs.time_step * (1.0f / 6000.0f);
    EXPECT_NEAR(new_b - new_a, decay * (old_b - old_a), 1e-8f) << cs.name;

    // The same column without a cloud on entry.
    TestColumn c0 = tropical_column(60, 300.0f, cs.offset);
    float new_0 = 0.0f;
    const ConvectResult r0 = run(c0, new_0, cs.time_step);
    if (cs.offset < 0.0f) {
      EXPECT_EQ(r0.status, CONV_NONE) << cs.name << ": the trigger fails without a cloud";
      EXPECT_LT(new_a, decay * old_a) << cs.name << ": negative buoyancy speeds the decay";
    } else {
      EXPECT_GT(new_0, 0.0f) << cs.name;
      EXPECT_NEAR(new_a, decay * old_a + new_0, 1e-8f) << cs.name;
    }
  }
}

// A cloud whose closure falls to 0 is still computed, with zero mass flux
// and so without tendencies; its mass flux stays 0 afterwards.
TEST(ConvectClosure, CloudWithClosureZeroIsComputedWithoutMassFlux) {
  TestColumn c = tropical_column(60, 300.0f, -6.0f);
  float cbmf = 1e-4f;
  mark_cvt();
  const ConvectResult r = run(c, cbmf);
  EXPECT_EQ(cbmf, 0.0f);
  EXPECT_EQ(r.status, CONV_COMPUTED);
  EXPECT_LT(cvt.TOP_LEVEL, MAXLEV);
  for (int k = 1; k <= MAXLEV; ++k) {
    ASSERT_EQ(r.FT(k), 0.0f) << k;
    ASSERT_EQ(r.FR(k), 0.0f) << k;
    ASSERT_EQ(cvt.UP_MASS_FLUX(k), 0.0f) << k;
    ASSERT_EQ(cvt.PEN_MASS_FLUX(k), 0.0f) << k;
    ASSERT_EQ(cvt.ENTR_RATE(k), 0.0f) << k;
    ASSERT_EQ(cvt.DETR_RATE(k), 0.0f) << k;
  }
}

// PARCEL_T keeps, on every level, the value of the last call that lifted a
// parcel through it.
TEST(ConvectParcel, ParcelTemperatureRemembersLastLift) {
  // 1: deep convection lifts the parcel through the whole range.
  TestColumn deep = tropical_column();
  float cbmf = 0.0f;
  mark_cvt();
  ASSERT_EQ(run(deep, cbmf).status, CONV_COMPUTED);
  const Column first = cvt.PARCEL_T;
  const int s = source_level();
  ASSERT_GT(s, 0);
  for (int k = s; k <= deep.NCONV; ++k) ASSERT_NE(first(k), kMarker) << k;

  // 2: a dry column is rejected before any lift: nothing changes.
  TestColumn dry = tropical_column();
  for (int k = 1; k <= dry.N; ++k) dry.R(k) = 0.0f;
  cbmf = 0.0f;
  ASSERT_EQ(run(dry, cbmf).status, CONV_NONE);
  for (int k = 1; k <= MAXLEV; ++k) ASSERT_EQ(cvt.PARCEL_T(k), first(k)) << k;

  // 3: a failed trigger lifts the parcel to the cloud base only.
  TestColumn stable = tropical_column(60, 300.0f, -2.0f);
  cbmf = 0.0f;
  ASSERT_EQ(run(stable, cbmf).status, CONV_NONE);
  const int cb = cloud_base(stable);
  ASSERT_GT(cb, 1);
  ASSERT_LT(cb, stable.NCONV - 1);
  EXPECT_NE(cvt.PARCEL_T(cb), first(cb));
  for (int k = cb + 1; k <= MAXLEV; ++k) ASSERT_EQ(cvt.PARCEL_T(k), first(k)) << k;
}

}  // namespace
}  // namespace ostrel::convection::testing
