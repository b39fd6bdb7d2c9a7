// Start-up of the diagnostics: every per-interval and final-window sum
// starts the run at zero.

#include "driver/diagnostics.h"

namespace ostrel::driver {

void zero_diagnostic_sums(const State& s, Diagnostics& d) {
  for (int k = 1; k <= s.N; ++k) {
    d.CTEMPBAR(k) = 0.0f;
    d.BTEMPBAR(k) = 0.0f;
    d.TTEMPBAR(k) = 0.0f;
    d.QTEMPBAR(k) = 0.0f;
    d.RHTEMPBAR(k) = 0.0f;
    d.MTEMPBAR(k) = 0.0f;
    d.MDTEMPBAR(k) = 0.0f;
    d.MPTEMPBAR(k) = 0.0f;

    d.RHBAR(k) = 0.0f;
    d.CFRACBAR(k) = 0.0f;
    d.CLQBAR(k) = 0.0f;
    for (int c = 1; c <= 2; ++c) {
      d.HBAR(k, c) = 0.0f;
      d.MDET(k, c) = 0.0f;
      d.WATERBAR(k, c) = 0.0f;
      d.BUOYBAR(k, c) = 0.0f;
    }
    for (int c = 1; c <= 3; ++c) d.MBAR(k, c) = 0.0f;
    for (int c = 1; c <= 4; ++c) d.FTBAR(k, c) = 0.0f;
  }
}

}  // namespace ostrel::driver
