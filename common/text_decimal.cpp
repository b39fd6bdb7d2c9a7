// Exact decimal expansion of binary floating-point values and its rounding.
#include "common/text_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace ostrel::common::text_detail {

namespace {

// Number of decimals that the exact expansion of |value| needs: a double is
// M x 2^e with M an odd integer, and for e < 0 it has exactly -e decimals.
int exact_decimals(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int e2 = 0;
  if (biased == 0) {
    e2 = -1074;  // subnormal
  } else {
    mantissa |= std::uint64_t{1} << 52;
    e2 = biased - 1075;
  }
  if (mantissa == 0) return 0;
  e2 += std::countr_zero(mantissa);
  return e2 < 0 ? -e2 : 0;
}

}  // namespace

Decimal exact_decimal(double value) {
  Decimal out;
  const double magnitude = std::fabs(value);
  // 309 integer digits, a point and 1074 decimals at most.
  char buffer[1400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::fixed, exact_decimals(magnitude));
  int integer_digits = 0;
  bool in_fraction = false;
  for (const char* p = buffer; p != result.ptr; ++p) {
    if (*p == '.') {
      in_fraction = true;
      continue;
    }
    if (!in_fraction) ++integer_digits;
    out.digits.push_back(*p);
  }
  // Leading zeros lower the exponent; trailing zeros carry nothing.
  std::size_t lead = 0;
  while (lead < out.digits.size() && out.digits[lead] == '0') ++lead;
  out.digits.erase(0, lead);
  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  out.exp10 = integer_digits - static_cast<int>(lead);
  return out;
}

Decimal round_digits(const Decimal& d, int keep) {
  Decimal out;
  out.exp10 = d.exp10;
  if (d.digits.empty()) return out;
  const int n = static_cast<int>(d.digits.size());
  if (keep >= n) {
    out.digits = d.digits;
    out.digits.append(static_cast<std::size_t>(keep - n), '0');
    return out;
  }
  bool up = false;
  if (keep >= 0) {
    const char first_dropped = d.digits[static_cast<std::size_t>(keep)];
    if (first_dropped > '5') {
      up = true;
    } else if (first_dropped == '5') {
      // Digits are stored without trailing zeros, so anything after the 5
      // makes the dropped part exceed one half.
      if (keep + 1 < n) {
        up = true;
      } else {
        const char last_kept = keep > 0 ? d.digits[static_cast<std::size_t>(keep - 1)] : '0';
        up = ((last_kept - '0') % 2) == 1;
      }
    }
    out.digits = d.digits.substr(0, static_cast<std::size_t>(keep));
  }
  if (up) {
    // keep >= 0 here. Add one unit in the last kept place.
    int i = keep - 1;
    while (i >= 0 && out.digits[static_cast<std::size_t>(i)] == '9') {
      out.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++out.digits[static_cast<std::size_t>(i)];
    } else {
      out.digits.insert(out.digits.begin(), '1');
      ++out.exp10;
    }
  } else {
    bool zero = true;
    for (char c : out.digits) zero = zero && c == '0';
    if (zero) out.digits.clear();
  }
  return out;
}

}  // namespace ostrel::common::text_detail
