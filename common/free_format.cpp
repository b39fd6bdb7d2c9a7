// Free-format (list-directed) output statements.
#include <cmath>
#include <string>

#include "common/text.h"
#include "common/text_decimal.h"

namespace ostrel::common {

namespace {

using text_detail::Decimal;
using text_detail::exact_decimal;
using text_detail::round_digits;

constexpr std::size_t kLineLength = 80;

// Layout of a real in free format.
struct RealForm {
  int digits;          // significant digits of the fixed-point form
  int fixed_width;     // columns of the fixed-point form
  int trailing;        // blanks after it
  int exp_digits;      // exponent digits of the exponent form
};
constexpr RealForm kSingle{7, 11, 4, 2};
constexpr RealForm kDouble{15, 19, 5, 3};

std::string right(const std::string& body, int width) {
  std::string out(static_cast<std::size_t>(width) - body.size(), ' ');
  out.append(body);
  return out;
}

// The value in its general form, exactly fixed_width + trailing columns.
std::string general(double value, const RealForm& f) {
  const auto width = static_cast<std::size_t>(f.fixed_width + f.trailing);
  std::string body;
  if (!std::isfinite(value)) {
    body.push_back(' ');
    body.append(std::isnan(value) ? "NaN" : (value < 0.0 ? "-Infinity" : "Infinity"));
    body.resize(width, ' ');
    return body;
  }
  if (value < 0.0) body.push_back('-');
  const Decimal exact = exact_decimal(value);
  const auto digits = static_cast<std::size_t>(f.digits);
  if (!exact.digits.empty()) {
    // Fixed-point form when the value rounded to `digits` significant digits
    // lies in [0.1, 10^digits).
    Decimal r = round_digits(exact, f.digits);
    r.digits.resize(digits);
    if (r.exp10 >= 0 && r.exp10 <= f.digits) {
      const auto point = static_cast<std::size_t>(r.exp10);
      if (point == 0) body.push_back('0');
      body.append(r.digits, 0, point);
      body.push_back('.');
      body.append(r.digits, point, std::string::npos);
      std::string out = right(body, f.fixed_width);
      out.append(static_cast<std::size_t>(f.trailing), ' ');
      return out;
    }
  }
  // Exponent form d.ddd...E+xx with one more significant digit; zero is
  // written without sign.
  int exponent = 0;
  if (exact.digits.empty()) {
    body = "0.";
    body.append(digits, '0');
  } else {
    Decimal r = round_digits(exact, f.digits + 1);
    r.digits.resize(digits + 1);
    exponent = r.exp10 - 1;
    body.push_back(r.digits[0]);
    body.push_back('.');
    body.append(r.digits, 1, std::string::npos);
  }
  body.append(exponent < 0 ? "E-" : "E+");
  const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  body.append(static_cast<std::size_t>(f.exp_digits) - magnitude.size(), '0');
  body.append(magnitude);
  return right(body, static_cast<int>(width));
}

}  // namespace

FreeStatement& FreeStatement::text(std::string_view s) {
  if (current_.empty()) {
    current_.assign(1, ' ');
    current_ += s;
  } else {
    const std::size_t lead = last_was_text_ ? 0 : 1;
    if (current_.size() + lead + s.size() > kLineLength) {
      // A text that does not fit starts the next line after one blank.
      done_ += current_;
      done_ += '\n';
      current_.assign(1, ' ');
    } else if (lead == 1) {
      current_ += ' ';
    }
    current_ += s;
  }
  last_was_text_ = true;
  return *this;
}

namespace {

void put_number(std::string& done, std::string& current, const std::string& item) {
  // A number that does not fit starts the next line in column 1.
  if (!current.empty() && current.size() + item.size() > kLineLength) {
    done += current;
    done += '\n';
    current.clear();
  }
  current += item;
}

}  // namespace

FreeStatement& FreeStatement::i4(std::int32_t v) {
  put_number(done_, current_, right(std::to_string(v), 12));
  last_was_text_ = false;
  return *this;
}

FreeStatement& FreeStatement::r4(float v) {
  put_number(done_, current_, general(static_cast<double>(v), kSingle));
  last_was_text_ = false;
  return *this;
}

FreeStatement& FreeStatement::r8(double v) {
  put_number(done_, current_, general(v, kDouble));
  last_was_text_ = false;
  return *this;
}

std::string FreeStatement::str() const { return done_ + current_ + "\n"; }

}  // namespace ostrel::common
