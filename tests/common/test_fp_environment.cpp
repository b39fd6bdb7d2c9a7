// Every test runs in the model's floating-point environment, which the
// tests' main program sets as ostrel sets it at start-up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

template <typename Real>
void expect_denormals_are_zero() {
  // A result below the normal range is flushed to zero...
  volatile Real smallest_normal = std::numeric_limits<Real>::min();
  volatile Real half = Real(0.5);
  EXPECT_EQ(smallest_normal * half, Real(0));
  // ...and a denormal operand reads as zero, even where the result would be
  // a normal number.
  volatile Real denormal = std::numeric_limits<Real>::denorm_min();
  volatile Real scale = std::ldexp(Real(1), 60);
  EXPECT_EQ(denormal * scale, Real(0));
}

TEST(FloatingPointEnvironment, DenormalsAreZeroInSingleAndDoublePrecision) {
  expect_denormals_are_zero<float>();
  expect_denormals_are_zero<double>();
}

}  // namespace
