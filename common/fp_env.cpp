#include "common/fp_env.h"

#include <xmmintrin.h>

namespace ostrel::common {

void set_flush_to_zero() {
  constexpr unsigned int kFlushToZero = 0x8000;     // MXCSR.FTZ
  constexpr unsigned int kDenormalsAreZero = 0x0040;  // MXCSR.DAZ
  _mm_setcsr(_mm_getcsr() | kFlushToZero | kDenormalsAreZero);
}

}  // namespace ostrel::common
