#include "common/fp_env.h"

#if defined(__x86_64__)
#include <xmmintrin.h>
#elif defined(__aarch64__)
#else
#error "ostrel sets flush-to-zero and denormals-are-zero only on x86-64 and AArch64; \
add this architecture's floating-point control to common/fp_env.cpp rather than \
computing with denormals, which changes the results"
#endif

#include <cstdint>

namespace ostrel::common {

void set_flush_to_zero() {
#if defined(__x86_64__)
  constexpr unsigned int kFlushToZero = 0x8000;     // MXCSR.FTZ
  constexpr unsigned int kDenormalsAreZero = 0x0040;  // MXCSR.DAZ
  _mm_setcsr(_mm_getcsr() | kFlushToZero | kDenormalsAreZero);
#elif defined(__aarch64__)
  // FPCR.FZ flushes denormal results to zero and also reads denormal
  // operands as zero, in single and double precision.
  constexpr std::uint64_t kFlushToZero = std::uint64_t{1} << 24;  // FPCR.FZ
  std::uint64_t fpcr = 0;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
  fpcr |= kFlushToZero;
  __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
#endif
}

}  // namespace ostrel::common
