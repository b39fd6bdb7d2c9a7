#include "driver/params.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "driver/input_record.h"
#include "input_files.h"

namespace ostrel::driver {
namespace {

using testing::ParamsRecords;
using testing::ScratchDir;
using testing::write_file;

Params read_from(const ParamsRecords& records, int count = 31) {
  ScratchDir dir;
  write_file("params.in", records.text(count));
  common::InFile file("params.in");
  Params prm;
  read_params(file, prm);
  return prm;
}

// Every value of params.in, each in its record: the text written there and
// the value read from it.
struct FlagRecord {
  int record;
  char Params::*member;
  char flag;
};
struct RealRecord {
  int record;
  float Params::*member;
  const char* text;
  float value;
};
struct IntegerRecord {
  int record;
  std::int32_t Params::*member;
  const char* text;
  std::int32_t value;
};
const FlagRecord kFlagRecords[] = {
    {3, &Params::RESTART, 'Y'}, {4, &Params::RADINT, 'N'}, {5, &Params::ICLDS, 'n'},
    {6, &Params::TSINT, 'y'},   {12, &Params::TDEP, 'Y'},  {13, &Params::DDEP, 'y'},
    {14, &Params::DARAD, 'Y'},  {15, &Params::ANRAD, 'N'}, {16, &Params::CALB, 'N'},
    {21, &Params::VCUBE, 'y'},
};
const RealRecord kRealRecords[] = {
    {7, &Params::SOLAR_CONSTANT, "1365.5", 1365.5f},
    {8, &Params::RLAT, "-20.25", -20.25f},
    {11, &Params::START_HOUR, "6.5", 6.5f},
    {17, &Params::FIXED_ALBEDO, "0.3", 0.3f},
    {18, &Params::CO2_PPMV, "280.", 280.0f},
    {19, &Params::MIXED_LAYER_DEPTH, "20.", 20.0f},
    {20, &Params::SURF_WIND, "7.5", 7.5f},
    {22, &Params::OMEGA_PERIOD, "30.", 30.0f},
    {23, &Params::OMEGA_PEAK, "-36.", -36.0f},
    {24, &Params::OMEGA_TOP_PRESSURE, "150.", 150.0f},
    {25, &Params::OMEGA_PEAK_PRESSURE, "450.", 450.0f},
    {26, &Params::STEP_TOP_PRESSURE, "5.", 5.0f},
    {27, &Params::TIME_STEP, "20.", 20.0f},
    {28, &Params::RUN_LENGTH, "10.", 10.0f},
    {29, &Params::AVG_PERIOD, "2.", 2.0f},
    {30, &Params::RAD_INTERVAL, "1.5", 1.5f},
    {31, &Params::SAMPLE_INTERVAL, "6.", 6.0f},
};
const IntegerRecord kIntegerRecords[] = {
    {9, &Params::START_MONTH, "3", 3},
    {10, &Params::START_DAY, "21", 21},
};

TEST(ReadParams, ReadsEveryValueFromItsRecord) {
  ParamsRecords r;
  std::set<int> records;
  for (const FlagRecord& f : kFlagRecords) {
    r.flag(f.record, f.flag);
    records.insert(f.record);
  }
  for (const RealRecord& v : kRealRecords) {
    r.real(v.record, v.text);
    records.insert(v.record);
  }
  for (const IntegerRecord& v : kIntegerRecords) {
    r.integer(v.record, v.text);
    records.insert(v.record);
  }
  ASSERT_EQ(records.size(), 29u) << "every record from 3 to 31 once";
  ASSERT_EQ(*records.begin(), 3);
  ASSERT_EQ(*records.rbegin(), 31);

  const Params p = read_from(r);
  for (const FlagRecord& f : kFlagRecords) EXPECT_EQ(p.*f.member, f.flag) << "record " << f.record;
  for (const RealRecord& v : kRealRecords) EXPECT_EQ(p.*v.member, v.value) << "record " << v.record;
  for (const IntegerRecord& v : kIntegerRecords) EXPECT_EQ(p.*v.member, v.value) << "record " << v.record;
}

TEST(ReadParams, FieldLayoutRules) {
  struct Case {
    const char* what;
    std::string record27;  // the whole time-step record
    float minutes;
  };
  const std::string label(31, '.');
  const Case cases[] = {
      {"digits without a point take six implied decimals", label + "        1440", 0.00144f},
      {"a point after the digits reads them as written", label + "       1440.", 1440.0f},
      {"blanks inside the field are ignored", label + "    14 40.   ", 1440.0f},
      {"columns after 43 are ignored", label + "          5.99999", 5.0f},
      {"an all-blank field is zero", label + "            ", 0.0f},
      {"a record ending before the field reads as blanks", "time step", 0.0f},
  };
  for (const Case& c : cases) {
    ParamsRecords r;
    r.raw(27, c.record27);
    EXPECT_EQ(read_from(r).TIME_STEP, c.minutes) << c.what;
  }
}

TEST(ReadParams, ShortFlagRecordGivesBlankFlag) {
  ParamsRecords r;
  const std::string twenty(20, 'x');
  r.raw(4, twenty).raw(6, twenty).raw(16, twenty);
  Params p = read_from(r);
  EXPECT_EQ(p.RADINT, ' ');
  EXPECT_EQ(p.TSINT, ' ');
  EXPECT_EQ(p.CALB, ' ');
  normalise_switches(p);
  EXPECT_TRUE(p.RADINT_ON) << "a blank radiation switch selects no radiative cooling, not 'n'";
  EXPECT_NE(p.TSINT, 'y') << "a blank SST switch keeps the sea surface fixed";
  EXPECT_NE(p.CALB, 'n') << "a blank albedo switch keeps the computed albedo";
}

TEST(ReadParams, FailuresNameTheFile) {
  ParamsRecords bad_number;
  bad_number.real(20, "5.0x");
  const struct {
    const char* what;
    ParamsRecords records;
    int count;
    const char* also;
  } cases[] = {
      {"too few records", ParamsRecords(), 30, "params.in"},
      {"only the heading", ParamsRecords(), 2, "params.in"},
      {"a field that is not a number", bad_number, 31, "line 20"},
  };
  for (const auto& c : cases) {
    try {
      read_from(c.records, c.count);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const common::TextError& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find("params.in"), std::string::npos) << c.what << ": " << msg;
      EXPECT_NE(msg.find(c.also), std::string::npos) << c.what << ": " << msg;
    }
  }
}

TEST(ConvertParams, PeriodRule) {
  struct Case {
    const char* what;
    float period_days, avg_days;
    float want_avg_s, want_period_s, want_freq;
  };
  const Case cases[] = {
      {"period of 1000 days: modulated, window one period", 1000.0f, 3.0f, 1000.0f * 86400.0f, 8.64e7f,
       6.28318f / 8.64e7f},
      {"period above 1000 days: no modulation, window as read", 1000.5f, 3.0f, 3.0f * 86400.0f,
       1000.5f * 86400.0f, 0.0f},
      {"zero period: empty window, frequency over 1 s", 0.0f, 3.0f, 0.0f, 0.0f, 6.28318f},
      {"short period", 2.0f, 7.0f, 2.0f * 86400.0f, 172800.0f, 6.28318f / 172800.0f},
  };
  for (const Case& c : cases) {
    Params p;
    p.OMEGA_PERIOD = c.period_days;
    p.AVG_PERIOD = c.avg_days;
    convert_params(p);
    EXPECT_EQ(p.AVG_PERIOD, c.want_avg_s) << c.what;
    EXPECT_EQ(p.OMEGA_PERIOD, c.want_period_s) << c.what;
    EXPECT_EQ(p.OMEGA_FREQ, c.want_freq) << c.what;
  }
}

TEST(ConvertParams, Units) {
  const struct {
    const char* what;
    float Params::*member;
    float read, converted;
  } cases[] = {
      {"peak of the cubic profile, mb/h to mb/s", &Params::OMEGA_PEAK, -36.0f, -36.0f * 2.7777778e-4f},
      {"top of the cubic profile, at least 100 mb", &Params::OMEGA_TOP_PRESSURE, 50.0f, 100.0f},
      {"time step, min to s", &Params::TIME_STEP, 5.0f, 300.0f},
      {"run length, days to s", &Params::RUN_LENGTH, 4.0f, 345600.0f},
      {"averaging period, days to s", &Params::AVG_PERIOD, 1.0f, 86400.0f},
      {"sampling interval, h to s", &Params::SAMPLE_INTERVAL, 3.0f, 10800.0f},
      {"radiation interval, h to s", &Params::RAD_INTERVAL, 0.5f, 1800.0f},
      {"the start hour stays in hours", &Params::START_HOUR, 6.0f, 6.0f},
  };
  Params p;
  p.OMEGA_PERIOD = 2000.0f;  // no modulation: the averaging period as read
  for (const auto& c : cases) p.*c.member = c.read;
  convert_params(p);
  for (const auto& c : cases) EXPECT_EQ(p.*c.member, c.converted) << c.what;
}

TEST(NormaliseSwitches, CaseAndImplications) {
  struct Case {
    const char* what;
    char radint, tsint, anrad, tdep, ddep, darad, calb;
    char want_radint, want_tsint, want_anrad, want_tdep, want_ddep, want_darad, want_calb;
    bool want_on;
  };
  const Case cases[] = {
      {"upper case becomes lower case", 'Y', 'Y', 'N', 'Y', 'N', 'n', 'N', 'y', 'y', 'n', 'y', 'n', 'n', 'n', true},
      {"'N' selects prescribed cooling", 'N', 'n', 'n', 'y', 'y', 'n', 'y', 'n', 'n', 'n', 'y', 'y', 'n', 'y', false},
      {"another letter is kept and counts as radiation on", 'x', 'q', 'n', 'n', 'n', 'n', 'z', 'x', 'q', 'n', 'n',
       'n', 'n', 'z', true},
      {"annual mean 'Y' turns off the diurnal cycle and day advance", 'y', 'n', 'Y', 'y', 'Y', 'n', 'y', 'y', 'n',
       'y', 'n', 'n', 'n', 'y', true},
      {"daily mean 'y' turns off the diurnal cycle only", 'y', 'n', 'n', 'Y', 'y', 'y', 'y', 'y', 'n', 'n', 'n',
       'y', 'y', 'y', true},
      {"daily mean 'Y' is not the daily mean", 'y', 'n', 'n', 'y', 'n', 'Y', 'y', 'y', 'n', 'n', 'y', 'n', 'Y', 'y',
       true},
  };
  for (const Case& c : cases) {
    Params p;
    p.RADINT = c.radint;
    p.TSINT = c.tsint;
    p.ANRAD = c.anrad;
    p.TDEP = c.tdep;
    p.DDEP = c.ddep;
    p.DARAD = c.darad;
    p.CALB = c.calb;
    p.RESTART = 'Y';
    p.ICLDS = 'N';
    p.VCUBE = 'Y';
    normalise_switches(p);
    EXPECT_EQ(p.RADINT, c.want_radint) << c.what;
    EXPECT_EQ(p.RADINT_ON, c.want_on) << c.what;
    EXPECT_EQ(p.TSINT, c.want_tsint) << c.what;
    EXPECT_EQ(p.ANRAD, c.want_anrad) << c.what;
    EXPECT_EQ(p.TDEP, c.want_tdep) << c.what;
    EXPECT_EQ(p.DDEP, c.want_ddep) << c.what;
    EXPECT_EQ(p.DARAD, c.want_darad) << c.what;
    EXPECT_EQ(p.CALB, c.want_calb) << c.what;
    EXPECT_EQ(p.RESTART, 'Y') << "restart switch is not normalised";
    EXPECT_EQ(p.ICLDS, 'N') << "cloud switch is not normalised";
    EXPECT_EQ(p.VCUBE, 'Y') << "cubic-profile switch is not normalised";
  }
}

TEST(DayOfYear, NoLeapYearsNoMonthLengthCheck) {
  const struct {
    int month, day, want;
  } cases[] = {{1, 1, 1}, {3, 1, 60}, {7, 15, 196}, {12, 31, 365}, {2, 30, 61}, {2, 29, 60}};
  for (const auto& c : cases) EXPECT_EQ(day_of_year(c.month, c.day), c.want) << c.month << "/" << c.day;
}

TEST(CheckParams, RefusesRunsThatCannotProceed) {
  const struct {
    const char* what;
    float time_step;
    int month;
    bool refused;
  } cases[] = {
      {"usual run", 300.0f, 7, false},  {"zero time step", 0.0f, 7, true},
      {"negative time step", -60.0f, 7, true}, {"month 0", 300.0f, 0, true},
      {"month 13", 300.0f, 13, true},   {"month 1", 300.0f, 1, false},
      {"month 12", 300.0f, 12, false},
  };
  for (const auto& c : cases) {
    Params p;
    p.TIME_STEP = c.time_step;
    p.START_MONTH = c.month;
    if (c.refused) {
      try {
        check_params(p);
        ADD_FAILURE() << c.what << ": not refused";
      } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("params.in"), std::string::npos) << e.what();
      }
    } else {
      EXPECT_NO_THROW(check_params(p)) << c.what;
    }
  }
}

}  // namespace
}  // namespace ostrel::driver
