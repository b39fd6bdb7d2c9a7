#include "driver/humidity_relaxation.h"

#include <algorithm>

namespace ostrel::driver {

namespace {
constexpr float kLimitPressure = 248.0f;  // mb
constexpr float kTargetRatio = 1.0e-6f;   // kg/kg at the limit level
constexpr float kRate = 2.0e-6f;          // 1/s
}  // namespace

void stratospheric_relaxation(const int& TOP_LEVEL, State& s) {
  int K = s.NCONV;
  for (int k = s.NCONV; k >= 1; --k) {
    if (s.P(k) > kLimitPressure) {
      K = k;
      break;
    }
  }
  K = std::max(K, TOP_LEVEL);
  if (K >= s.N) return;
  const float scale = kTargetRatio / s.P(K);
  for (int k = K + 1; k <= s.N; ++k) {
    s.FRNET(k) = s.FRNET(k) + (s.P(k) * scale - s.R1(k)) * kRate;
  }
}

}  // namespace ostrel::driver
