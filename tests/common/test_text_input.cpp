// Fixed-column input fields and record reading.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>

#include "common/text.h"
#include "tests/test_names.h"

namespace {

using ostrel::common::InFile;
using ostrel::common::read_char;
using ostrel::common::read_fixed;
using ostrel::common::read_int;
using ostrel::common::TextError;

// A record holding `text` from column `col` on.
std::string at_column(int col, const std::string& text) {
  return std::string(static_cast<std::size_t>(col - 1), 'x') + text;
}

struct FixedCase {
  const char* field;  // placed at column 32
  int width;
  int decimals;
  float expected;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
  *os << '"' << c.field << "\" F" << c.width << '.' << c.decimals;
}

// The edit descriptor and the field: F12_6_25p for "25." read as F12.6.
std::string name_of(const ::testing::TestParamInfo<FixedCase>& info) {
  const FixedCase& c = info.param;
  std::string name = "F";
  name += std::to_string(c.width);
  name += '_';
  name += std::to_string(c.decimals);
  name += '_';
  name += ostrel::testing::case_name(c.field);
  return name;
}

class ReadFixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(ReadFixed, GivesTheNearestSingleValue) {
  const FixedCase& c = GetParam();
  const std::string record = at_column(32, c.field);
  const float v = read_fixed(record, 32, c.width, c.decimals);
  EXPECT_EQ(v, c.expected) << '"' << c.field << '"';
  EXPECT_EQ(std::signbit(v), std::signbit(c.expected)) << '"' << c.field << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFixed,
    ::testing::Values(
        // Implied decimals: digits without a point are scaled by 10^-d.
        FixedCase{"25", 12, 6, 0.000025f}, FixedCase{"25.", 12, 6, 25.0f},
        FixedCase{"1440", 12, 6, 0.00144f}, FixedCase{"  1000", 6, 1, 100.0f},
        FixedCase{"-12345", 8, 3, -12.345f}, FixedCase{"28.", 12, 6, 28.0f},
        // The implied decimals hold with an exponent too.
        FixedCase{"25E2", 12, 6, 0.0025f},
        // Blanks inside the field are ignored; a blank field is zero.
        FixedCase{"1 0 0 0.5", 12, 6, 1000.5f}, FixedCase{" - 2 . 5 ", 12, 6, -2.5f},
        FixedCase{"            ", 12, 6, 0.0f}, FixedCase{"", 12, 6, 0.0f},
        // Exponent forms.
        FixedCase{"-1.5E-3", 12, 6, -1.5e-3f}, FixedCase{"1.5D2", 12, 6, 150.0f},
        FixedCase{"1.5e+2", 12, 6, 150.0f}, FixedCase{"1.5-3", 12, 6, 1.5e-3f},
        FixedCase{"1.5+2", 12, 6, 150.0f}, FixedCase{"0.12E-01", 10, 2, 0.012f},
        FixedCase{".5", 12, 6, 0.5f}, FixedCase{"+7.", 12, 6, 7.0f},
        FixedCase{"-0.", 12, 6, -0.0f},
        // Correct rounding of the decimal number: ties to even, and no
        // double rounding through an intermediate double.
        FixedCase{"16777217.", 12, 6, 16777216.0f}, FixedCase{"0.1", 12, 6, 0.1f},
        FixedCase{"1.000000059604644775390625001", 30, 6, 1.00000011920928955078125f},
        FixedCase{"1000000059604644775390625001", 30, 27, 1.00000011920928955078125f},
        FixedCase{"1.0000000596046447753906249", 30, 6, 1.0f},
        // Beyond the single-precision range.
        FixedCase{"1.E39", 12, 6, std::numeric_limits<float>::infinity()},
        FixedCase{"-1.E39", 12, 6, -std::numeric_limits<float>::infinity()},
        FixedCase{"1.E-50", 12, 6, 0.0f},
        // The words written for non-finite values read back.
        FixedCase{" Infinity ", 10, 2, std::numeric_limits<float>::infinity()},
        FixedCase{"-Inf", 9, 3, -std::numeric_limits<float>::infinity()}),
    name_of);

TEST(ReadFixedWords, NaNReadsBackAsNaN) {
  EXPECT_TRUE(std::isnan(read_fixed("      NaN", 1, 9, 3)));
  EXPECT_TRUE(std::isnan(read_fixed(" nan", 1, 4, 3)));
}

TEST(ReadFixedShortRecord, ReadsAsPaddedWithBlanks) {
  // The field starts inside the record and runs past its end.
  EXPECT_EQ(read_fixed(at_column(32, "25"), 32, 12, 6), 0.000025f);
  EXPECT_EQ(read_fixed(at_column(32, "25."), 32, 12, 6), 25.0f);
  // The record ends before the field.
  EXPECT_EQ(read_fixed("short", 32, 12, 6), 0.0f);
  EXPECT_EQ(read_int("short", 32, 6), 0);
  EXPECT_EQ(read_char("short", 37), ' ');
  EXPECT_EQ(read_char(at_column(37, "y"), 37), 'y');
}

TEST(ReadFixedErrors, NonNumbersThrowNamingTheColumns) {
  for (const char* field : {"abc", "1.2.3", "--1", "1E", "1E+", "*********", "1,5", "+", "-", ".",
                            "1.5X", "E5", "Infinit"}) {
    const std::string record = at_column(32, field);
    try {
      (void)read_fixed(record, 32, 12, 6);
      ADD_FAILURE() << '"' << field << "\" was accepted";
    } catch (const TextError& e) {
      EXPECT_NE(std::string(e.what()).find("columns 32-43"), std::string::npos) << e.what();
    }
  }
}

TEST(ReadInt, Values) {
  struct Case {
    const char* field;
    std::int32_t expected;
  };
  for (const Case& c : {Case{"    12", 12}, Case{"-7", -7}, Case{"1 2", 12}, Case{"      ", 0},
                        Case{"+3", 3}, Case{"60", 60}}) {
    EXPECT_EQ(read_int(at_column(32, c.field), 32, 6), c.expected) << c.field;
  }
  EXPECT_EQ(read_int("2147483647", 1, 10), 2147483647);
  EXPECT_EQ(read_int("-2147483648", 1, 11), std::numeric_limits<std::int32_t>::min());
}

TEST(ReadInt, NonIntegersThrow) {
  for (const char* field : {"12.0", "1e3", "abc", "-", "2147483648", "99999999999", "--3"}) {
    EXPECT_THROW((void)read_int(field, 1, 11), TextError) << field;
  }
}

class InFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ostrel_infile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(InFileTest, ReadsRecordsAndReportsTheEndOfFile) {
  const std::string path = (dir_ / "params.in").string();
  {
    std::ofstream f(path, std::ios::binary);
    f << "first\n\nthird\r\nlast without line feed";
  }
  InFile in(path);
  EXPECT_EQ(in.next_record(), "first");
  EXPECT_EQ(in.next_record(), "");
  EXPECT_EQ(in.next_record(), "third\r");  // a carriage return is an ordinary character
  EXPECT_EQ(in.next_record(), "last without line feed");
  EXPECT_EQ(in.record_number(), 4);
  try {
    (void)in.next_record();
    FAIL() << "no end of file reported";
  } catch (const TextError& e) {
    EXPECT_EQ(std::string(e.what()), path + ": end of file reading line 5");
  }
}

TEST_F(InFileTest, MissingFileNamesTheFile) {
  const std::string path = (dir_ / "sounding.in").string();
  try {
    InFile in(path);
    FAIL() << "missing file opened";
  } catch (const TextError& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.rfind(path + ": cannot open for reading", 0), 0u) << what;
  }
}

}  // namespace
