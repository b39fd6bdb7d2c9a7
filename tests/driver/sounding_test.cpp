#include "driver/sounding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver/input_record.h"
#include "input_files.h"

namespace ostrel::driver {
namespace {

using testing::ScratchDir;
using testing::simple_column;
using testing::sounding_text;
using testing::SoundingRow;
using testing::write_file;

std::unique_ptr<State> read_text(const std::string& text) {
  ScratchDir dir;
  write_file("sounding.in", text);
  common::InFile file("sounding.in");
  auto s = std::make_unique<State>();
  read_sounding(file, *s, SoundingFile::Initial);
  return s;
}

TEST(ReadSounding, HeadAndRowsInModelUnits) {
  std::vector<SoundingRow> rows = simple_column(50);
  rows[0] = {1000.0, 26.5, 18.25, 0.025, -36.0, 1.5};
  rows[1] = {990.0, 25.0, 17.0, 0.03, 7.2, -0.75};
  const auto s = read_text(sounding_text(rows, 12.345, 28.5));
  EXPECT_EQ(s->N, 50);
  EXPECT_EQ(s->NCONV, 45);
  EXPECT_EQ(s->CBMF, 0.001f * 12.345f);
  EXPECT_EQ(s->TS1, 28.5f + 273.15f);
  EXPECT_EQ(s->TS2, s->TS1);
  EXPECT_EQ(s->TS1, 301.65f);
  EXPECT_EQ(s->P(1), 1000.0f);
  EXPECT_EQ(s->T1(1), 26.5f + 273.15f);
  EXPECT_EQ(s->T2(1), s->T1(1));
  EXPECT_EQ(s->R1(1), 0.001f * 18.25f);
  EXPECT_EQ(s->R2(1), s->R1(1));
  EXPECT_EQ(s->O3(1), 1.0e-6f * 0.025f);
  EXPECT_EQ(s->OMEGA(1), -36.0f * 2.7777778e-4f);
  EXPECT_EQ(s->RCOOL(1), 1.5f * 1.1574074e-5f);
  EXPECT_EQ(s->OMEGA(2), 7.2f * 2.7777778e-4f);
  EXPECT_EQ(s->RCOOL(2), -0.75f * 1.1574074e-5f);
  EXPECT_EQ(s->P(50), 10.0f);
}

TEST(ReadSounding, ImpliedDecimalsOfRowFields) {
  std::string text = sounding_text(simple_column(46), 0.0, 28.0);
  // Level 1 written by hand without decimal points: 10005 in the pressure
  // field is 1000.5 mb, 25000 in the temperature field 25.000 C.
  const std::string head = text.substr(0, text.find("   1000.0"));
  const std::string rest = text.substr(text.find('\n', head.size()) + 1);
  std::string row1(64, ' ');
  row1.replace(4, 5, "10005");         // columns 4-9: 1000.5 mb
  row1.replace(14, 5, "25000");        // columns 12-19: 25.000 C
  row1.replace(24, 10, "0016000000");  // columns 25-34: 16.000000 g/kg
  row1.replace(41, 3, "050");          // columns 39-44: 0.050
  row1.replace(51, 1, "0");            // columns 47-52
  row1.replace(60, 4, "1500");         // columns 58-64: 1.500 K/day
  const auto s = read_text(head + row1 + "\n" + rest);
  EXPECT_EQ(s->P(1), 1000.5f);
  EXPECT_EQ(s->T2(1), 25.0f + 273.15f);
  EXPECT_EQ(s->R2(1), 0.001f * 16.0f);
  EXPECT_EQ(s->O3(1), 1.0e-6f * 0.05f);
  EXPECT_EQ(s->RCOOL(1), 1.5f * 1.1574074e-5f);
}

TEST(ReadSounding, LevelCountOutsideStorageIsRefused) {
  const struct {
    int written;
    bool refused;
  } cases[] = {{45, true}, {46, false}, {105, false}, {106, true}, {0, true}, {121, true}};
  for (const auto& c : cases) {
    const int rows = c.written >= 46 && c.written <= 105 ? c.written : 50;
    const std::string text = sounding_text(simple_column(rows), 0.0, 28.0, c.written);
    if (c.refused) {
      try {
        read_text(text);
        ADD_FAILURE() << c.written << " levels accepted";
      } catch (const InputError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("sounding.in"), std::string::npos) << msg;
        EXPECT_NE(msg.find(std::to_string(c.written)), std::string::npos) << msg;
      }
    } else {
      EXPECT_EQ(read_text(text)->N, c.written);
    }
  }
}

TEST(ReadSounding, TooFewRowsAndBadFieldsNameTheFile) {
  std::string bad = sounding_text(simple_column(46), 0.0, 28.0);
  bad.replace(bad.find("1000.0"), 6, "1O00.0");
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"fewer rows than the head says", sounding_text(simple_column(46), 0.0, 28.0, 47)},
      {"head only", sounding_text({}, 0.0, 28.0, 46)},
      {"a field that is not a number", bad},
  };
  for (const auto& c : cases) {
    try {
      read_text(c.text);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const common::TextError& e) {
      EXPECT_NE(std::string(e.what()).find("sounding.in"), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(HalfLevels, MidpointsAndBothEnds) {
  Column P;
  HalfColumn PH;
  P(1) = 1000.0f;
  P(2) = 990.0f;
  P(3) = 980.0f;
  P(4) = 970.0f;
  half_levels(4, P, PH);
  EXPECT_EQ(PH(2), 995.0f);
  EXPECT_EQ(PH(3), 985.0f);
  EXPECT_EQ(PH(4), 975.0f);
  EXPECT_EQ(PH(1), 1005.0f);
  EXPECT_EQ(PH(5), 965.0f);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_GT(PH(k), P(k));
    EXPECT_GT(P(k), PH(k + 1));
  }
}

TEST(HalfLevels, TopHalfLevelNeverBelowFloor) {
  const struct {
    float p3, p4;
    float want_top;
  } cases[] = {
      {3.0f, 1.0f, 0.1f},     // 2 x 2 - 4 = 0: floor
      {4.0f, 3.0f, 2.5f},     // 2 x 3.5 - 4.5
      {3.0f, 1.0625f, 0.1f},  // 2 x 2.03125 - 4 = 0.0625: floor
      {3.0f, 0.2f, 0.1f},     // negative: floor
  };
  for (const auto& c : cases) {
    Column P;
    HalfColumn PH;
    P(1) = 10.0f;
    P(2) = 5.0f;
    P(3) = c.p3;
    P(4) = c.p4;
    half_levels(4, P, PH);
    EXPECT_EQ(PH(5), c.want_top) << c.p3 << " " << c.p4;
  }
}

TEST(CubicOmega, ShapeOfTheProfile) {
  // Half levels 1015, 1005, ..., and one at exactly 500 mb; the top five
  // levels keep their sounding values.
  const int N = 60, NCONV = 55;
  Column P, OMEGA;
  HalfColumn PH;
  for (int k = 1; k <= N; ++k) P(k) = 1010.0f - 17.0f * static_cast<float>(k - 1);
  half_levels(N, P, PH);
  ASSERT_EQ(PH(1), 1018.5f);
  for (int k = 1; k <= N; ++k) OMEGA(k) = 123.0f;
  const float peak = -36.0f * 2.7777778e-4f;
  cubic_omega(NCONV, P, PH, peak, 100.0f, 500.0f, OMEGA);
  EXPECT_EQ(OMEGA(1), 0.0f) << "zero at the lowest half level";
  for (int k = 1; k <= NCONV; ++k) {
    if (P(k) < 100.0f) {
      EXPECT_EQ(OMEGA(k), 0.0f) << "level " << k << " above the top pressure";
    } else if (k > 1) {
      EXPECT_LT(OMEGA(k), 0.0f) << "level " << k;
      EXPECT_GE(OMEGA(k), peak * 1.0001f) << "level " << k << " beyond the extremum";
    }
  }
  for (int k = NCONV + 1; k <= N; ++k) EXPECT_EQ(OMEGA(k), 123.0f) << "level " << k;
}

TEST(CubicOmega, ExtremumAtThePeakPressure) {
  // Half levels every 20.6 mb from 1015 mb, so that half level 26 lies at
  // exactly 500 mb; each full level 10.3 mb above its lower half level.
  Column P, OMEGA;
  HalfColumn PH;
  const int N = 50, NCONV = 45;
  for (int k = 1; k <= N; ++k) PH(k) = 1015.0f - 103.0f * static_cast<float>(k - 1) / 5.0f;
  for (int k = 1; k <= N; ++k) P(k) = PH(k) - 10.3f;
  const float peak = -36.0f * 2.7777778e-4f;
  cubic_omega(NCONV, P, PH, peak, 100.0f, 500.0f, OMEGA);
  ASSERT_EQ(PH(26), 500.0f);
  EXPECT_EQ(OMEGA(1), 0.0f);
  EXPECT_NEAR(OMEGA(26), -0.01f, 1e-8f) << "-36 mb/h at 500 mb";
  for (int k = 1; k <= NCONV; ++k) {
    if (P(k) < 100.0f) {
      EXPECT_EQ(OMEGA(k), 0.0f) << k;
    }
  }
}

TEST(PrescribedClouds, ColumnsOfTheMeanProfile) {
  ScratchDir dir;
  // Rows of 201 characters: value 16 in columns 152-160 (F9.3), value 17
  // in columns 162-171 (E10.2, g/kg).
  std::string text;
  const char* fractions[] = {"    0.250", "    0.000", "    1.000"};
  const char* water[] = {"  0.12E-01", "  0.00E+00", "  0.35E+00"};
  for (int k = 0; k < 3; ++k) {
    std::string row(151, ' ');
    row += fractions[k];
    row += ' ';
    row += water[k];
    row += std::string(30, ' ') + "273.150";
    text += row + "\n";
  }
  write_file("short.out", text);
  text += "extra record ignored\n";
  write_file("profile.out", text);
  Column F, Q;
  common::InFile file("profile.out");
  read_prescribed_clouds(file, 3, F, Q);
  EXPECT_EQ(F(1), 0.25f);
  EXPECT_EQ(F(2), 0.0f);
  EXPECT_EQ(F(3), 1.0f);
  EXPECT_EQ(Q(1), 0.001f * 0.012f);
  EXPECT_EQ(Q(2), 0.0f);
  EXPECT_EQ(Q(3), 0.001f * 0.35f);

  common::InFile short_file("short.out");
  EXPECT_THROW(read_prescribed_clouds(short_file, 4, F, Q), common::TextError)
      << "fewer records than levels";
}

TEST(InitialiseRun, ClockCountersAndSums) {
  auto s = std::make_unique<State>();
  s->N = 50;
  for (int k = 1; k <= 50; ++k) {
    s->FTNET(k) = 1.0f;
    s->FRNET(k) = 1.0f;
    s->QCONDT(k) = 1.0f;
    s->CLDF(k) = 1.0f;
    s->CLDQ(k) = 1.0f;
    s->FTBAR_ADV(k) = 1.0f;
  }
  s->STEP = 9;
  s->NRAD = 3;
  s->SENSIBLE_FLUX = 5.0f;
  s->TOPLW_SUM = 7.0f;
  Params p;
  p.START_HOUR = 6.0f;
  initialise_run(p, *s);
  EXPECT_EQ(s->CLOCK, 21600.0f);
  EXPECT_EQ(s->STEP, 0);
  EXPECT_EQ(s->NRAD, 0);
  EXPECT_EQ(s->SENSIBLE_FLUX, 0.0f);
  EXPECT_EQ(s->LATENT_FLUX, 0.0f);
  EXPECT_EQ(s->TOPLW_SUM, 0.0f);
  for (int k = 1; k <= 50; ++k) {
    EXPECT_EQ(s->FTNET(k) + s->FRNET(k) + s->QCONDT(k) + s->CLDF(k) + s->CLDQ(k) + s->FTBAR_ADV(k), 0.0f);
  }
}

}  // namespace
}  // namespace ostrel::driver
