// Free-format output statements.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/text.h"

namespace {

using ostrel::common::FreeStatement;

constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RealCase {
  double value;
  const char* expected;
};

TEST(FreeSingle, GeneralForm) {
  const RealCase cases[] = {
      {1.0, "   1.000000    "},
      {300.0, "   300.0000    "},
      {double(-273.15f), "  -273.1500    "},
      {double(0.1f), "  0.1000000    "},
      // The float just below 0.1 stays below it at 7 digits.
      {double(0.099999994f), "  9.9999994E-02"},
      {double(0.09999f), "  9.9990003E-02"},
      {double(9999999.0f), "   9999999.    "},
      {1.0e7, "  1.0000000E+07"},
      {double(123456789.0f), "  1.2345679E+08"},
      {double(1.0e-5f), "  9.9999997E-06"},
      {double(-1.0e-5f), " -9.9999997E-06"},
      {double(9.999999f), "   9.999999    "},
      // Rounding to 7 digits: a tie goes to even, a carry adds a digit.
      {1234567.5, "   1234568.    "},
      {1234568.5, "   1234568.    "},
      {999999.96875, "   1000000.    "},
      {double(0.25f), "  0.2500000    "},
      {0.0, "  0.0000000E+00"},
      {-0.0, "  0.0000000E+00"},
      {std::numeric_limits<double>::quiet_NaN(), " NaN           "},
      {kInf, " Infinity      "},
      {-kInf, " -Infinity     "},
  };
  for (const RealCase& c : cases) {
    const std::string line = FreeStatement().r4(static_cast<float>(c.value)).str();
    EXPECT_EQ(line, std::string(c.expected) + "\n") << c.value;
    EXPECT_EQ(line.size(), 16u) << c.value;
  }
}

TEST(FreeDouble, GeneralForm) {
  const RealCase cases[] = {
      {1.0, "   1.00000000000000     "},
      {0.1, "  0.100000000000000     "},
      // The double just below 0.1 rounds to 0.1 at 15 digits: fixed form.
      {0.09999999999999999167, "  0.100000000000000     "},
      {0.0999999999999999, "  9.999999999999989E-002"},
      {-2.5, "  -2.50000000000000     "},
      {999999999999999.0, "   999999999999999.     "},
      {1.0e15, "  1.000000000000000E+015"},
      {1.0e-5, "  1.000000000000000E-005"},
      {-1.0e-300, " -1.000000000000000E-300"},
      {0.0, "  0.000000000000000E+000"},
      {kInf, " Infinity               "},
  };
  for (const RealCase& c : cases) {
    const std::string line = FreeStatement().r8(c.value).str();
    EXPECT_EQ(line, std::string(c.expected) + "\n") << c.value;
    EXPECT_EQ(line.size(), 25u) << c.value;
  }
}

std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::vector<std::size_t> lengths_of(const std::string& s) {
  std::vector<std::size_t> out;
  for (const std::string& l : lines_of(s)) out.push_back(l.size());
  return out;
}

TEST(FreeStatementLines, MessagesOfTheModel) {
  using V = std::vector<std::size_t>;
  // Text then integer: one blank, the text, the integer in 12 columns.
  const std::string sw = FreeStatement().text("SW calling frequency : ").i4(1).str();
  EXPECT_EQ(sw, " SW calling frequency :            1\n");
  EXPECT_EQ(FreeStatement().text("   In general, it should be 1").str(),
            "    In general, it should be 1\n");
  EXPECT_EQ(lengths_of(FreeStatement().text("LW clear-sky calling frequency: ").i4(1).str()), V{45});
  EXPECT_EQ(lengths_of(FreeStatement().text("LW cloudy-sky calling frequency: ").i4(1).str()), V{46});
  // Numbers that do not fit the 80 columns start a new line in column 1.
  const std::string gno = FreeStatement()
                              .text("NO CV in CLOUDS_GNO: K,mu,qsub,qsat,n,niter: ")
                              .i4(17)
                              .r8(12.5)
                              .r4(3.25f)
                              .r8(11.75)
                              .i4(11)
                              .i4(0)
                              .str();
  EXPECT_EQ(lengths_of(gno), (V{58, 75, 12}));
  EXPECT_EQ(lines_of(gno)[2], "           0");
  EXPECT_EQ(lengths_of(FreeStatement().text("gamma,beta,error = ").r8(1.0).r8(2.0).r8(3.0).str()),
            (V{68, 24}));
  EXPECT_EQ(lengths_of(FreeStatement().text("PB: k, CLDF, CLDQ: ").i4(3).r4(999.999f).r4(0.5f).str()),
            V{62});
  EXPECT_EQ(FreeStatement().text("PB: CLDQ EQ UNDEF ").str(), " PB: CLDQ EQ UNDEF \n");
  // The mean fluxes of a run without radiation.
  EXPECT_EQ(FreeStatement().r4(0.0f * kInfF).str(), " NaN           \n");
}

TEST(FreeStatementLines, TextSpacingAndBreaking) {
  using V = std::vector<std::size_t>;
  // Text after text: no blank between them.
  EXPECT_EQ(FreeStatement().text("ab").text("cd").str(), " abcd\n");
  // Text after a number: one blank.
  EXPECT_EQ(FreeStatement().i4(5).text("x").str(), "           5 x\n");
  // Six integers (72 columns), then a text of 7 fits exactly in 80 ...
  FreeStatement fits;
  for (int i = 0; i < 6; ++i) fits.i4(i);
  EXPECT_EQ(lengths_of(fits.text("1234567").str()), V{80});
  // ... one more character starts a new line after one blank.
  FreeStatement breaks;
  for (int i = 0; i < 6; ++i) breaks.i4(i);
  const std::string b = breaks.text("12345678").str();
  EXPECT_EQ(lengths_of(b), (V{72, 9}));
  EXPECT_EQ(lines_of(b)[1], " 12345678");
  // Text after text that does not fit.
  const std::string a70(70, 'a');
  const std::string tt = FreeStatement().text(a70).text("bbbbbbbbbb").str();
  ASSERT_EQ(lines_of(tt).size(), 2u);
  EXPECT_EQ(lines_of(tt)[0].substr(1), a70);
  EXPECT_EQ(lines_of(tt)[1], " bbbbbbbbbb");
  // Five reals fill 75 columns; a sixth goes to the next line.
  FreeStatement reals;
  for (int i = 0; i < 6; ++i) reals.r4(1.0f);
  EXPECT_EQ(lengths_of(reals.str()), (V{75, 15}));
  // A statement starts its own line.
  EXPECT_EQ(FreeStatement().str(), "\n");
}

}  // namespace
