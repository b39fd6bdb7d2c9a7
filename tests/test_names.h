// Names of the cases of parameterised tests. GoogleTest accepts letters,
// digits and underscores only; these names also make the test names CTest
// lists.
#pragma once

#include <cctype>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace ostrel::testing {

// A case name made from a text such as a description, a number or an input
// field. Letters and digits stay; '.' becomes 'p', '-' "minus" and '+'
// "plus" (so "-2.5" reads minus2p5 and "1.5e+2" 1p5eplus2); any other run of
// characters becomes one '_', except at either end. An empty text is named
// "empty" and an all-blank one "blank".
inline std::string case_name(std::string_view text) {
  if (text.empty()) return "empty";
  std::string name;
  bool separator = false;
  for (const char c : text) {
    const char* word = nullptr;
    if (std::isalnum(static_cast<unsigned char>(c))) {
    } else if (c == '.') {
      word = "p";
    } else if (c == '-') {
      word = "minus";
    } else if (c == '+') {
      word = "plus";
    } else {
      separator = true;
      continue;
    }
    if (separator && !name.empty()) name += '_';
    separator = false;
    if (word != nullptr) {
      name += word;
    } else {
      name += c;
    }
  }
  return name.empty() ? "blank" : name;
}

// The case name of a number, written as the shortest text that reads back
// as the value, in single precision when the value is a float: 0.125 gives
// 0p125, double(0.1f) 0p1, -1e-30 minus1eminus30.
inline std::string case_name(double value) {
  char text[32];
  const float single = static_cast<float>(value);
  const std::to_chars_result end = static_cast<double>(single) == value
                                       ? std::to_chars(text, text + sizeof text, single)
                                       : std::to_chars(text, text + sizeof text, value);
  return case_name(std::string_view(text, static_cast<std::size_t>(end.ptr - text)));
}

}  // namespace ostrel::testing
