// Reading the model's text files: records and fixed-column input fields.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "common/text.h"

namespace ostrel::common {

namespace {

// The characters of columns col..col+width-1 of `record`, blanks removed. A
// record shorter than the field reads as if padded with blanks.
std::string field_without_blanks(std::string_view record, int col, int width) {
  std::string out;
  const auto first = static_cast<std::size_t>(col - 1);
  for (std::size_t i = first; i < first + static_cast<std::size_t>(width) && i < record.size(); ++i) {
    if (record[i] != ' ') out.push_back(record[i]);
  }
  return out;
}

// The characters of columns col..col+width-1 of `record` as a message shows
// them: a control character or any other byte that is not printable ASCII
// is written as \xNN (hex), and a backslash as \\, so that nothing read
// from a file reaches the terminal raw.
std::string field_as_written(std::string_view record, int col, int width) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  const auto first = static_cast<std::size_t>(col - 1);
  if (first >= record.size()) return out;
  for (const char c : record.substr(first, static_cast<std::size_t>(width))) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte > 0x7e) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

[[noreturn]] void not_a_number(std::string_view record, int col, int width, const char* kind) {
  throw TextError("columns " + std::to_string(col) + "-" + std::to_string(col + width - 1) +
                  " hold \"" + field_as_written(record, col, width) + "\", which is not " + kind);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// InFile
// ---------------------------------------------------------------------------

InFile::InFile(std::string path) : path_(std::move(path)) {
  errno = 0;
  in_.open(path_, std::ios::in | std::ios::binary);
  if (!in_.is_open()) {
    const int err = errno;
    throw TextError(path_ + ": cannot open for reading" +
                    (err != 0 ? std::string(": ") + std::strerror(err) : std::string()));
  }
}

std::string InFile::next_record() {
  std::string record;
  if (!std::getline(in_, record)) {
    if (in_.bad()) {
      throw TextError(path_ + ": read error at line " + std::to_string(records_ + 1));
    }
    throw TextError(path_ + ": end of file reading line " + std::to_string(records_ + 1));
  }
  ++records_;
  return record;
}

void InFile::close() {
  if (in_.is_open()) in_.close();
}

// ---------------------------------------------------------------------------
// Input fields
// ---------------------------------------------------------------------------

std::int32_t read_int(std::string_view record, int col, int width) {
  const std::string s = field_without_blanks(record, col, width);
  if (s.empty()) return 0;
  std::size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    i = 1;
  }
  if (i == s.size()) not_a_number(record, col, width, "an integer");
  std::int64_t magnitude = 0;
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) not_a_number(record, col, width, "an integer");
    magnitude = magnitude * 10 + (s[i] - '0');
    if (magnitude > limit) not_a_number(record, col, width, "a 32-bit integer");
  }
  if (!negative && magnitude == limit) not_a_number(record, col, width, "a 32-bit integer");
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

float read_fixed(std::string_view record, int col, int width, int decimals) {
  const std::string s = field_without_blanks(record, col, width);
  if (s.empty()) return 0.0f;

  std::size_t i = 0;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    i = 1;
  }

  // The words written for non-finite values read back as those values.
  const std::string_view rest = std::string_view(s).substr(i);
  if (equals_ignoring_case(rest, "NaN")) return std::numeric_limits<float>::quiet_NaN();
  if (equals_ignoring_case(rest, "Inf") || equals_ignoring_case(rest, "Infinity")) {
    return negative ? -std::numeric_limits<float>::infinity()
                    : std::numeric_limits<float>::infinity();
  }

  // Mantissa: digits with at most one decimal point.
  std::string mantissa;
  bool point = false;
  int digit_count = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (is_digit(c)) {
      mantissa.push_back(c);
      ++digit_count;
    } else if (c == '.' && !point) {
      mantissa.push_back(c);
      point = true;
    } else {
      break;
    }
  }
  if (digit_count == 0) not_a_number(record, col, width, "a number");

  // Exponent: a letter E or D with an optional sign, or a sign alone.
  long exponent = 0;
  if (i < s.size()) {
    const char c = s[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') not_a_number(record, col, width, "a number");
    bool exponent_negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      exponent_negative = s[i] == '-';
      ++i;
    }
    if (i == s.size()) not_a_number(record, col, width, "a number");
    for (; i < s.size(); ++i) {
      if (!is_digit(s[i])) not_a_number(record, col, width, "a number");
      // Beyond this the value is 0 or infinite whatever the digits say.
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  // Without a decimal point the last `decimals` digits are the fraction.
  if (!point) exponent -= decimals;

  // The decimal number is converted once, correctly rounded to single
  // precision.
  const std::string text = mantissa + "e" + std::to_string(exponent);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too large (infinite) or too small (zero): decide by the decimal
    // exponent of the leading digit.
    long lead = 0;
    bool found = false;
    long position = 0;  // decimal exponent of the digit just read
    const std::size_t point_at = mantissa.find('.');
    const long integer_digits =
        static_cast<long>(point_at == std::string::npos ? mantissa.size() : point_at);
    for (char c : mantissa) {
      if (c == '.') continue;
      if (c != '0') {
        lead = integer_digits - 1 - position;
        found = true;
        break;
      }
      ++position;
    }
    value = (found && lead + exponent > 0) ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (ec != std::errc() || end != text.data() + text.size()) {
    not_a_number(record, col, width, "a number");
  }
  return negative ? -value : value;
}

char read_char(std::string_view record, int col) {
  const auto i = static_cast<std::size_t>(col - 1);
  return i < record.size() ? record[i] : ' ';
}

}  // namespace ostrel::common
