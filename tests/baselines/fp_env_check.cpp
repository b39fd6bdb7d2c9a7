// ostrel_fp_env_check: checks that the model's floating-point set-up takes
// effect on the machine it runs on: after set_flush_to_zero(), a result
// below the smallest normal number is zero, and a denormal operand is read
// as zero even where the result would be normal, in single and double
// precision. Before it, neither happens (so that the check is not vacuous). Exit status 0 when
// all hold; otherwise each failure is named on standard error.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "common/fp_env.h"

namespace {

// Volatile operands keep the compiler from folding the arithmetic.
volatile float f_min = std::numeric_limits<float>::min();
volatile float f_denormal = std::bit_cast<float>(std::uint32_t{1});
volatile float f_half = 0.5f;
volatile float f_scale = 16777216.0f;  // 2^24: the denormal times it is normal
volatile double d_min = std::numeric_limits<double>::min();
volatile double d_denormal = std::bit_cast<double>(std::uint64_t{1});
volatile double d_half = 0.5;
volatile double d_scale = 1152921504606846976.0;  // 2^60: likewise

int failures = 0;

// Zero by its bits: a comparison would itself read a denormal as zero once
// the set-up is made.
bool zero(float x) { return std::bit_cast<std::uint32_t>(x) == 0; }
bool zero(double x) { return std::bit_cast<std::uint64_t>(x) == 0; }

void expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "ostrel_fp_env_check: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  expect(!zero(f_min * f_half), "single: a denormal result is zero before the set-up");
  expect(!zero(f_denormal * f_scale), "single: a denormal operand is read as zero before the set-up");
  expect(!zero(d_min * d_half), "double: a denormal result is zero before the set-up");
  expect(!zero(d_denormal * d_scale), "double: a denormal operand is read as zero before the set-up");

  ostrel::common::set_flush_to_zero();

  expect(zero(f_min * f_half), "single: a denormal result is not flushed to zero");
  expect(zero(f_denormal * f_scale), "single: a denormal operand is not read as zero");
  expect(zero(d_min * d_half), "double: a denormal result is not flushed to zero");
  expect(zero(d_denormal * d_scale), "double: a denormal operand is not read as zero");
  return failures == 0 ? 0 : 1;
}
