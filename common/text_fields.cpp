// Fixed-format output fields: Fw.d, Ew.d, Iw, literals and positioning.
#include <cmath>
#include <string>

#include "common/text.h"
#include "common/text_decimal.h"

namespace ostrel::common {

namespace {

using text_detail::Decimal;
using text_detail::exact_decimal;
using text_detail::round_digits;

void put_right(std::string& line, std::string_view body, int w) {
  if (static_cast<int>(body.size()) > w) {
    line.append(static_cast<std::size_t>(w < 0 ? 0 : w), '*');
    return;
  }
  line.append(static_cast<std::size_t>(w) - body.size(), ' ');
  line.append(body);
}

void put_stars(std::string& line, int w) { line.append(static_cast<std::size_t>(w < 0 ? 0 : w), '*'); }

// A non-finite value in an exponent field: one blank, the word, blanks up
// to the field width ("Inf" when the whole word does not fit).
void put_word_left(std::string& line, double value, int w) {
  std::string word;
  std::string short_word;
  if (std::isnan(value)) {
    word = short_word = "NaN";
  } else {
    word = std::signbit(value) ? "-Infinity" : "Infinity";
    short_word = std::signbit(value) ? "-Inf" : "Inf";
  }
  const std::string& chosen = static_cast<int>(word.size()) + 1 <= w ? word : short_word;
  if (static_cast<int>(chosen.size()) + 1 > w) {
    put_stars(line, w);
    return;
  }
  line.push_back(' ');
  line.append(chosen);
  line.append(static_cast<std::size_t>(w) - chosen.size() - 1, ' ');
}

}  // namespace

void put_fixed(std::string& line, double value, int w, int d) {
  if (std::isnan(value)) {
    put_right(line, "NaN", w);
    return;
  }
  if (std::isinf(value)) {
    const bool negative = value < 0.0;
    const std::string_view word = negative ? "-Infinity" : "Infinity";
    put_right(line, static_cast<int>(word.size()) <= w ? word : (negative ? "-Inf" : "Inf"), w);
    return;
  }
  const Decimal exact = exact_decimal(value);
  const Decimal rounded = round_digits(exact, exact.digits.empty() ? 0 : exact.exp10 + d);
  // The rounded value as an integer count of units of 10^-d.
  const std::string& units = rounded.digits;
  const auto decimals = static_cast<std::size_t>(d);
  std::string integer_part;
  std::string fraction;
  if (units.size() > decimals) {
    integer_part = units.substr(0, units.size() - decimals);
    fraction = units.substr(units.size() - decimals);
  } else {
    fraction.assign(decimals - units.size(), '0');
    fraction.append(units);
  }
  const bool negative = std::signbit(value) && !units.empty();
  std::string body = negative ? "-" : "";
  if (integer_part.empty()) {
    // A zero before the point only when the field has room for it.
    if (static_cast<int>(body.size() + 2 + decimals) <= w) body += '0';
  } else {
    body += integer_part;
  }
  body += '.';
  body += fraction;
  put_right(line, body, w);
}

void put_exp(std::string& line, double value, int w, int d) {
  if (!std::isfinite(value)) {
    put_word_left(line, value, w);
    return;
  }
  const auto digits = static_cast<std::size_t>(d);
  std::string body;
  int exponent = 0;
  if (value == 0.0) {
    body = "0." + std::string(digits, '0');
  } else {
    Decimal rounded = round_digits(exact_decimal(value), d);
    rounded.digits.resize(digits);  // drops the extra zero of a carry
    exponent = rounded.exp10;
    if (exponent > 99 || exponent < -99) {
      // The exponent has room for two digits only.
      put_stars(line, w);
      return;
    }
    body = std::string(value < 0.0 ? "-" : "") + "0." + rounded.digits;
  }
  body += exponent < 0 ? "E-" : "E+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  body += static_cast<char>('0' + magnitude / 10);
  body += static_cast<char>('0' + magnitude % 10);
  put_right(line, body, w);
}

void put_int(std::string& line, std::int64_t value, int w) {
  put_right(line, std::to_string(value), w);
}

void put_text(std::string& line, std::string_view text) { line.append(text); }

void put_tab(std::string& line, int col) {
  if (static_cast<int>(line.size()) < col - 1) {
    line.append(static_cast<std::size_t>(col - 1) - line.size(), ' ');
  }
}

void put_blanks(std::string& line, int n) {
  if (n > 0) line.append(static_cast<std::size_t>(n), ' ');
}

}  // namespace ostrel::common
