// Exact decimal digits of a binary floating-point value and their rounding,
// to nearest with ties to even, shared by the fixed-format and free-format
// output routines. Internal to the text routines.
#pragma once

#include <string>

namespace ostrel::common::text_detail {

// A non-negative decimal number 0.d1d2d3... x 10^exp10. `digits` holds no
// leading zero; it is empty for zero (exp10 is then meaningless).
struct Decimal {
  std::string digits;
  int exp10 = 0;
};

// The exact decimal value of |value| (finite).
Decimal exact_decimal(double value);

// Rounds to `keep` leading digits (keep may be zero or negative: nothing
// kept), to nearest with ties to even on the exact value. The result keeps
// exactly max(keep, 0) digits, plus one when rounding carries into a new
// leading digit (exp10 then grows by one); it is empty when the value
// rounds to zero.
Decimal round_digits(const Decimal& d, int keep);

}  // namespace ostrel::common::text_detail
