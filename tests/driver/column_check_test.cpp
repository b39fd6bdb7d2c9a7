// The check that ends a run whose column has blown up.
#include "driver/column_check.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace ostrel::driver {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A sound column of n levels on both time levels, over a sea at 300 K.
std::unique_ptr<State> sound_column(int n) {
  auto s = std::make_unique<State>();
  s->N = n;
  for (int k = 1; k <= n; ++k) {
    s->T1(k) = s->T2(k) = 300.0f - static_cast<float>(k);
    s->R1(k) = s->R2(k) = 0.01f;
  }
  s->TS1 = s->TS2 = 300.0f;
  s->STEP = 1234;
  s->CLOCK = 1234.0f * 300.0f;
  return s;
}

float& field(State& s, Prognostic q, int k) {
  switch (q) {
    case Prognostic::TS2: return s.TS2;
    case Prognostic::TS1: return s.TS1;
    case Prognostic::T2: return s.T2(k);
    case Prognostic::T1: return s.T1(k);
    case Prognostic::R2: return s.R2(k);
    case Prognostic::R1: return s.R1(k);
  }
  return s.TS2;
}

TEST(ColumnCheck, SoundColumnsPass) {
  // Unusual but computable values are not the check's business: a humidity
  // that the filter has taken below zero, zeros of either sign, extreme but
  // finite temperatures; nor are the values above the top level.
  auto s = sound_column(59);
  s->R1(3) = -1.0e-4f;
  s->R2(4) = 0.0f;
  s->R1(5) = -0.0f;
  s->T2(6) = 1.0e-30f;
  s->T1(7) = std::numeric_limits<float>::max();
  s->T2(60) = kNaN;
  s->R2(60) = kInf;
  s->T1(120) = -5.0f;
  ColumnFault fault;
  EXPECT_FALSE(find_column_fault(*s, fault));
  EXPECT_NO_THROW(check_column(*s));
}

TEST(ColumnCheck, FindsTheFirstFault) {
  const struct {
    const char* what;
    Prognostic quantity;
    int level;
    float value;
    const char* shown;  // in the message
  } cases[] = {
      {"negative temperature", Prognostic::T2, 5, -707.1527f, "temperature T2 at level 5 is -707.1527 K, "
                                                               "at or below absolute zero"},
      {"zero temperature", Prognostic::T2, 1, 0.0f, "T2 at level 1 is 0 K, at or below absolute zero"},
      {"negative zero temperature", Prognostic::T1, 2, -0.0f, "T1 (previous time level) at level 2 is -0 K"},
      {"NaN temperature", Prognostic::T1, 59, kNaN, "T1 (previous time level) at level 59 is NaN, not a finite"},
      {"infinite temperature", Prognostic::T2, 30, kInf, "T2 at level 30 is Infinity, not a finite number"},
      {"NaN humidity", Prognostic::R2, 12, kNaN, "specific humidity R2 at level 12 is NaN, not a finite number"},
      {"infinite humidity", Prognostic::R1, 40, -kInf, "R1 (previous time level) at level 40 is -Infinity"},
      {"NaN sea surface", Prognostic::TS2, 0, kNaN, "sea-surface temperature TS2 is NaN, not a finite number"},
      {"negative sea surface", Prognostic::TS1, 0, -1.5f,
       "sea-surface temperature TS1 (previous time level) is -1.5 K, at or below absolute zero"},
  };
  for (const auto& c : cases) {
    auto s = sound_column(59);
    field(*s, c.quantity, c.level) = c.value;
    ColumnFault fault;
    ASSERT_TRUE(find_column_fault(*s, fault)) << c.what;
    EXPECT_EQ(fault.quantity, c.quantity) << c.what;
    EXPECT_EQ(fault.level, c.level) << c.what;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fault.value), std::bit_cast<std::uint32_t>(c.value)) << c.what;
    try {
      check_column(*s);
      ADD_FAILURE() << c.what << ": no ColumnBlowUp";
    } catch (const ColumnBlowUp& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("at step 1234 (model day 4.285)"), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(c.shown), std::string::npos) << c.what << ": " << m;
    }
  }
}

TEST(ColumnCheck, ReportsTheSurfaceFirstThenTheLowestLevel) {
  auto s = sound_column(59);
  s->R1(20) = kNaN;
  s->T1(20) = kNaN;
  s->T2(31) = -1.0f;
  ColumnFault fault;
  ASSERT_TRUE(find_column_fault(*s, fault));
  EXPECT_EQ(fault.level, 20);
  EXPECT_EQ(fault.quantity, Prognostic::T1) << "current level before previous, temperature first";
  s->TS2 = kNaN;
  ASSERT_TRUE(find_column_fault(*s, fault));
  EXPECT_EQ(fault.quantity, Prognostic::TS2);
  EXPECT_EQ(fault.level, 0);
}

TEST(ColumnCheck, MessageNamesStepDayLevelQuantityValueAndCauses) {
  ColumnFault fault;
  fault.quantity = Prognostic::T2;
  fault.level = 2;
  fault.value = -707.1527f;
  EXPECT_EQ(column_fault_message(fault, 28, 8400.0f),
            "the column blew up at step 28 (model day 0.097): temperature T2 at level 2 is -707.1527 K, at "
            "or below absolute zero. The forcing may be unstable (for instance a strong prescribed "
            "subsidence), or an input may be in the wrong units (for instance a sea-surface temperature "
            "in Fahrenheit where degrees Celsius are read).");
}

}  // namespace
}  // namespace ostrel::driver
