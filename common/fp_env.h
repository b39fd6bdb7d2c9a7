// Floating-point environment of the run.
#pragma once

namespace ostrel::common {

// Flush denormal results to zero and read denormal operands as zero, for the
// whole process. Exceptions stay masked: divisions by zero and invalid
// operations give infinities and NaNs, which the model carries on with.
void set_flush_to_zero();

}  // namespace ostrel::common
