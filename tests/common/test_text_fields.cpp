// Fixed-format output fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <ostream>

#include "common/text.h"
#include "tests/test_names.h"

namespace {

using namespace ostrel::common;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One field of an output line: `edit` 'F' (fixed point, w.d), 'E'
// (exponent, w.d) or 'I' (integer of width w; value a whole number, d
// unused).
struct FieldCase {
  char edit;
  double value;
  int w;
  int d;
  const char* expected;
};

// The case as failure messages show it.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.value << ' ' << c.edit << c.w << '.' << c.d; }

std::string field(const FieldCase& c) {
  std::string line;
  switch (c.edit) {
    case 'F':
      put_fixed(line, c.value, c.w, c.d);
      break;
    case 'E':
      put_exp(line, c.value, c.w, c.d);
      break;
    default:
      put_int(line, static_cast<std::int64_t>(c.value), c.w);
      break;
  }
  return line;
}

// The edit descriptor and the value: F5_2_0p125, I4_minus12.
std::string name_of(const ::testing::TestParamInfo<FieldCase>& info) {
  const FieldCase& c = info.param;
  std::string name(1, c.edit);
  name += std::to_string(c.w);
  if (c.edit != 'I') {
    name += '_';
    name += std::to_string(c.d);
  }
  name += '_';
  name += ostrel::testing::case_name(c.value);
  return name;
}

class Field : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Field, Renders) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(field(c), c.expected) << c.value << ' ' << c.edit << c.w << '.' << c.d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Field,
    ::testing::Values(
        // Fixed point. Ties on the exact binary value go to the even digit.
        FieldCase{'F', 0.125, 5, 2, " 0.12"}, FieldCase{'F', 0.375, 5, 2, " 0.38"},
        FieldCase{'F', 2.5, 3, 0, " 2."}, FieldCase{'F', 3.5, 3, 0, " 4."}, FieldCase{'F', 0.5, 3, 0, " 0."},
        FieldCase{'F', 1.5, 3, 0, " 2."}, FieldCase{'F', -2.5, 4, 0, " -2."},
        // Values that look like ties in decimal but are not in binary.
        FieldCase{'F', 2.675, 5, 2, " 2.67"}, FieldCase{'F', double(1.005f), 5, 2, " 1.00"},
        FieldCase{'F', 0.995, 5, 2, " 0.99"}, FieldCase{'F', -0.005, 5, 2, "-0.01"},
        FieldCase{'F', double(0.1f), 10, 8, "0.10000000"}, FieldCase{'F', double(0.1f), 11, 9, "0.100000001"},
        FieldCase{'F', double(273.15f), 9, 3, "  273.150"},
        FieldCase{'F', double(273.15f), 12, 6, "  273.149994"},
        // Sign only for a rounded value that is not zero.
        FieldCase{'F', -0.004, 5, 2, " 0.00"}, FieldCase{'F', -0.0, 5, 2, " 0.00"},
        FieldCase{'F', 0.0, 9, 3, "    0.000"}, FieldCase{'F', -0.0004, 6, 3, " 0.000"},
        FieldCase{'F', -1e-30, 9, 3, "    0.000"},
        // A zero before the point only when there is room for it.
        FieldCase{'F', -0.5, 4, 1, "-0.5"}, FieldCase{'F', -0.5, 3, 1, "-.5"}, FieldCase{'F', 0.5, 2, 1, ".5"},
        FieldCase{'F', 0.015625, 6, 5, ".01562"}, FieldCase{'F', 0.015625, 7, 5, "0.01562"},
        FieldCase{'F', 0.4, 1, 0, "."}, FieldCase{'F', 0.4, 2, 0, "0."},
        // Overflow: w asterisks.
        FieldCase{'F', -0.5, 2, 1, "**"}, FieldCase{'F', 12345.678, 8, 3, "********"},
        FieldCase{'F', 1234.5678, 8, 3, "1234.568"}, FieldCase{'F', 99.996, 5, 2, "*****"},
        FieldCase{'F', 99.994, 5, 2, "99.99"}, FieldCase{'F', -999.9996, 8, 3, "********"},
        FieldCase{'F', double(3.0e38f), 9, 3, "*********"}, FieldCase{'F', 1e300, 6, 1, "******"},
        // Non-finite values as words, shortened or starred when too wide.
        FieldCase{'F', kNaN, 9, 3, "      NaN"}, FieldCase{'F', -kNaN, 6, 2, "   NaN"},
        FieldCase{'F', kNaN, 3, 1, "NaN"}, FieldCase{'F', kNaN, 2, 1, "**"},
        FieldCase{'F', kInf, 9, 3, " Infinity"}, FieldCase{'F', kInf, 8, 3, "Infinity"},
        FieldCase{'F', kInf, 7, 2, "    Inf"}, FieldCase{'F', -kInf, 9, 3, "-Infinity"},
        FieldCase{'F', -kInf, 8, 3, "    -Inf"}, FieldCase{'F', -kInf, 4, 1, "-Inf"},
        FieldCase{'F', -kInf, 3, 0, "***"}, FieldCase{'F', kInf, 2, 0, "**"},

        // Exponent form.
        FieldCase{'E', 0.0, 10, 2, "  0.00E+00"}, FieldCase{'E', -0.0, 10, 2, "  0.00E+00"},
        FieldCase{'E', 0.012345, 10, 2, "  0.12E-01"}, FieldCase{'E', -12345.0, 10, 2, " -0.12E+05"},
        FieldCase{'E', 0.125, 10, 2, "  0.12E+00"}, FieldCase{'E', 0.375, 10, 2, "  0.38E+00"},
        FieldCase{'E', 0.995, 10, 2, "  0.99E+00"}, FieldCase{'E', 0.9951, 10, 2, "  0.10E+01"},
        FieldCase{'E', 9.96, 10, 2, "  0.10E+02"}, FieldCase{'E', double(1e-5f), 10, 2, "  0.10E-04"},
        FieldCase{'E', double(1e-5f), 12, 4, "  0.1000E-04"}, FieldCase{'E', 1.0, 10, 2, "  0.10E+01"},
        FieldCase{'E', double(3.4e38f), 10, 2, "  0.34E+39"}, FieldCase{'E', 1e-99, 10, 2, "  0.10E-98"},
        // Overflow of the field or of its two exponent digits.
        FieldCase{'E', -0.12, 7, 2, "*******"}, FieldCase{'E', 1e100, 10, 2, "**********"},
        FieldCase{'E', 1e-101, 10, 2, "**********"},
        // Non-finite: one blank, the word, blanks to the field width.
        FieldCase{'E', kNaN, 10, 2, " NaN      "}, FieldCase{'E', kInf, 10, 2, " Infinity "},
        FieldCase{'E', -kInf, 10, 2, " -Infinity"}, FieldCase{'E', -kInf, 9, 2, " -Inf    "},
        FieldCase{'E', kNaN, 3, 1, "***"},

        // Integers, right-justified; w asterisks when too wide.
        FieldCase{'I', 1, 8, 0, "       1"}, FieldCase{'I', -12, 4, 0, " -12"}, FieldCase{'I', 0, 3, 0, "  0"},
        FieldCase{'I', 12345678, 8, 0, "12345678"}, FieldCase{'I', 123456789, 8, 0, "********"},
        FieldCase{'I', -1234, 4, 0, "****"}, FieldCase{'I', 60, 3, 0, " 60"}),
    name_of);

TEST(Line, FieldsTextAndPositioning) {
  // The head line of a final sounding: texts, blanks, tabs and fields.
  std::string line;
  put_blanks(line, 2);
  put_text(line, "N levels = ");
  put_blanks(line, 1);
  put_int(line, 60, 3);
  put_tab(line, 28);
  put_text(line, "CBMF=");
  put_blanks(line, 2);
  put_fixed(line, 1.5, 8, 3);
  put_blanks(line, 5);
  put_text(line, "SST=");
  put_tab(line, 55);
  put_fixed(line, double(300.0f - 273.15f), 5, 2);
  put_text(line, " C");
  EXPECT_EQ(line, "  N levels =   60          CBMF=     1.500     SST=   26.85 C");
  EXPECT_EQ(line.size(), 61u);
  // A tab to a column the line already reaches adds nothing.
  std::string short_line = "abc";
  put_tab(short_line, 2);
  put_tab(short_line, 4);
  EXPECT_EQ(short_line, "abc");
  put_tab(short_line, 6);
  EXPECT_EQ(short_line, "abc  ");
}

}  // namespace
