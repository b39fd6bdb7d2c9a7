// Fixed-format output fields.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "common/text.h"

namespace {

using namespace ostrel::common;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FieldCase {
  double value;
  int w;
  int d;
  const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.value << " w" << c.w << " d" << c.d;
}

std::string fixed(double v, int w, int d) {
  std::string line;
  put_fixed(line, v, w, d);
  return line;
}

std::string exponent(double v, int w, int d) {
  std::string line;
  put_exp(line, v, w, d);
  return line;
}

class FixedField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FixedField, Renders) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(fixed(c.value, c.w, c.d), c.expected) << c.value << " F" << c.w << '.' << c.d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedField,
    ::testing::Values(
        // Ties on the exact binary value go to the even digit.
        FieldCase{0.125, 5, 2, " 0.12"}, FieldCase{0.375, 5, 2, " 0.38"},
        FieldCase{2.5, 3, 0, " 2."}, FieldCase{3.5, 3, 0, " 4."}, FieldCase{0.5, 3, 0, " 0."},
        FieldCase{1.5, 3, 0, " 2."}, FieldCase{-2.5, 4, 0, " -2."},
        // Values that look like ties in decimal but are not in binary.
        FieldCase{2.675, 5, 2, " 2.67"}, FieldCase{double(1.005f), 5, 2, " 1.00"},
        FieldCase{0.995, 5, 2, " 0.99"}, FieldCase{-0.005, 5, 2, "-0.01"},
        FieldCase{double(0.1f), 10, 8, "0.10000000"}, FieldCase{double(0.1f), 11, 9, "0.100000001"},
        FieldCase{double(273.15f), 9, 3, "  273.150"},
        FieldCase{double(273.15f), 12, 6, "  273.149994"},
        // Sign only for a rounded value that is not zero.
        FieldCase{-0.004, 5, 2, " 0.00"}, FieldCase{-0.0, 5, 2, " 0.00"},
        FieldCase{0.0, 9, 3, "    0.000"}, FieldCase{-0.0004, 6, 3, " 0.000"},
        FieldCase{-1e-30, 9, 3, "    0.000"},
        // A zero before the point only when there is room for it.
        FieldCase{-0.5, 4, 1, "-0.5"}, FieldCase{-0.5, 3, 1, "-.5"}, FieldCase{0.5, 2, 1, ".5"},
        FieldCase{0.015625, 6, 5, ".01562"}, FieldCase{0.015625, 7, 5, "0.01562"},
        FieldCase{0.4, 1, 0, "."}, FieldCase{0.4, 2, 0, "0."},
        // Overflow: w asterisks.
        FieldCase{-0.5, 2, 1, "**"}, FieldCase{12345.678, 8, 3, "********"},
        FieldCase{1234.5678, 8, 3, "1234.568"}, FieldCase{99.996, 5, 2, "*****"},
        FieldCase{99.994, 5, 2, "99.99"}, FieldCase{-999.9996, 8, 3, "********"},
        FieldCase{double(3.0e38f), 9, 3, "*********"}, FieldCase{1e300, 6, 1, "******"},
        // Non-finite values as words, shortened or starred when too wide.
        FieldCase{kNaN, 9, 3, "      NaN"}, FieldCase{-kNaN, 6, 2, "   NaN"},
        FieldCase{kNaN, 3, 1, "NaN"}, FieldCase{kNaN, 2, 1, "**"},
        FieldCase{kInf, 9, 3, " Infinity"}, FieldCase{kInf, 8, 3, "Infinity"},
        FieldCase{kInf, 7, 2, "    Inf"}, FieldCase{-kInf, 9, 3, "-Infinity"},
        FieldCase{-kInf, 8, 3, "    -Inf"}, FieldCase{-kInf, 4, 1, "-Inf"},
        FieldCase{-kInf, 3, 0, "***"}, FieldCase{kInf, 2, 0, "**"}));

class ExponentField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ExponentField, Renders) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(exponent(c.value, c.w, c.d), c.expected) << c.value << " E" << c.w << '.' << c.d;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExponentField,
    ::testing::Values(
        FieldCase{0.0, 10, 2, "  0.00E+00"}, FieldCase{-0.0, 10, 2, "  0.00E+00"},
        FieldCase{0.012345, 10, 2, "  0.12E-01"}, FieldCase{-12345.0, 10, 2, " -0.12E+05"},
        FieldCase{0.125, 10, 2, "  0.12E+00"}, FieldCase{0.375, 10, 2, "  0.38E+00"},
        FieldCase{0.995, 10, 2, "  0.99E+00"}, FieldCase{0.9951, 10, 2, "  0.10E+01"},
        FieldCase{9.96, 10, 2, "  0.10E+02"}, FieldCase{double(1e-5f), 10, 2, "  0.10E-04"},
        FieldCase{double(1e-5f), 12, 4, "  0.1000E-04"}, FieldCase{1.0, 10, 2, "  0.10E+01"},
        FieldCase{double(3.4e38f), 10, 2, "  0.34E+39"}, FieldCase{1e-99, 10, 2, "  0.10E-98"},
        // Overflow of the field or of its two exponent digits.
        FieldCase{-0.12, 7, 2, "*******"}, FieldCase{1e100, 10, 2, "**********"},
        FieldCase{1e-101, 10, 2, "**********"},
        // Non-finite: one blank, the word, blanks to the field width.
        FieldCase{kNaN, 10, 2, " NaN      "}, FieldCase{kInf, 10, 2, " Infinity "},
        FieldCase{-kInf, 10, 2, " -Infinity"}, FieldCase{-kInf, 9, 2, " -Inf    "},
        FieldCase{kNaN, 3, 1, "***"}));

TEST(IntegerField, Renders) {
  struct Case {
    std::int64_t value;
    int w;
    const char* expected;
  };
  for (const Case& c : {Case{1, 8, "       1"}, Case{-12, 4, " -12"}, Case{0, 3, "  0"},
                        Case{12345678, 8, "12345678"}, Case{123456789, 8, "********"},
                        Case{-1234, 4, "****"}, Case{60, 3, " 60"}}) {
    std::string line;
    put_int(line, c.value, c.w);
    EXPECT_EQ(line, c.expected) << c.value;
  }
}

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
