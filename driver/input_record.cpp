#include "driver/input_record.h"

#include <charconv>
#include <cmath>

namespace ostrel::driver {

InputError input_error(const std::string& path, int line, const std::string& what) {
  return InputError(path + ", line " + std::to_string(line) + ": " + what);
}

std::string shown(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string the_value(const std::string& name, float value, const std::string& unit) {
  std::string text = "the " + name + " is " + shown(value);
  if (!unit.empty() && std::isfinite(value)) text += " " + unit;
  return text;
}

void RecordReader::next() {
  record_ = file_.next_record();
  ++number_;
}

void RecordReader::skip(int n) {
  for (int i = 0; i < n; ++i) next();
}

void RecordReader::field_error(const common::TextError& e) const {
  throw common::TextError(file_.path() + ", line " + std::to_string(number_) + ": " + e.what());
}

std::int32_t RecordReader::integer(int col, int width) const {
  try {
    return common::read_int(record_, col, width);
  } catch (const common::TextError& e) {
    field_error(e);
  }
}

float RecordReader::fixed(int col, int width, int decimals) const {
  try {
    return common::read_fixed(record_, col, width, decimals);
  } catch (const common::TextError& e) {
    field_error(e);
  }
}

char RecordReader::flag(int col) const { return common::read_char(record_, col); }

float RecordReader::finite(int col, int width, int decimals, const std::string& name) const {
  const float value = fixed(col, width, decimals);
  if (!std::isfinite(value)) refuse(the_value(name, value) + "; it must be a finite number");
  return value;
}

bool RecordReader::blank(int col, int width) const {
  for (int c = col; c < col + width && c <= length(); ++c) {
    if (record_[static_cast<std::size_t>(c - 1)] != ' ') return false;
  }
  return true;
}

void RecordReader::refuse(const std::string& what) const { throw input_error(path(), number_, what); }

}  // namespace ostrel::driver
