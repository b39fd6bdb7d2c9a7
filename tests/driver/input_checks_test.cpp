// Start-up refusal of input the model cannot run with: run parameters,
// soundings (hand-written and read back on a restart) and prescribed clouds.
// Each refusal names the file, the line and the value read.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/input_record.h"
#include "driver/params.h"
#include "driver/sounding.h"
#include "driver/time_step.h"
#include "input_files.h"

namespace ostrel::driver {
namespace {

using testing::cut_line;
using testing::ParamsRecords;
using testing::ScratchDir;
using testing::simple_column;
using testing::sounding_text;
using testing::with_field;
using testing::write_file;

// Runs `f`, which must throw InputError with a message that holds every one
// of `wanted`.
void expect_refused(const std::function<void()>& f, const std::string& what,
                    const std::vector<std::string>& wanted) {
  try {
    f();
    ADD_FAILURE() << what << ": accepted";
  } catch (const InputError& e) {
    const std::string msg = e.what();
    for (const std::string& w : wanted) {
      EXPECT_NE(msg.find(w), std::string::npos) << what << ": \"" << w << "\" not in: " << msg;
    }
  }
}

// ---------------------------------------------------------------------------
// params.in
// ---------------------------------------------------------------------------

// The run parameters as read from the records `r`.
Params read_records(const ParamsRecords& r) {
  ScratchDir dir;
  write_file("params.in", r.text());
  common::InFile file("params.in");
  Params prm;
  read_params(file, prm);
  return prm;
}

struct ParamsCase {
  const char* what;
  ParamsRecords records;
  int line;                        // 0: accepted
  std::vector<std::string> shown;  // also in the message
};

ParamsRecords interactive() { return ParamsRecords().flag(4, 'y'); }

TEST(CheckParams, RefusesWhatCannotGiveAMeaningfulRun) {
  const ParamsCase cases[] = {
      // Every real value must be a number, used or not.
      {"NaN solar constant", ParamsRecords().real(7, "NaN"), 7, {"NaN", "finite"}},
      {"infinite latitude", ParamsRecords().real(8, "Infinity"), 8, {"Infinity"}},
      {"NaN start hour alone: the start hour, not the samples",
       ParamsRecords().real(11, "nan"),
       11,
       {"start hour is NaN"}},
      {"unused fixed albedo of NaN", ParamsRecords().real(17, "NaN"), 17, {"NaN"}},
      {"run length of minus infinity", ParamsRecords().real(28, "-Inf"), 28, {"-Infinity"}},
      {"sampling interval beyond single precision", ParamsRecords().real(31, "1e99"), 31, {"Infinity"}},
      // The clock.
      {"zero time step", ParamsRecords().real(27, "0."), 27, {"time step is 0 min", "positive"}},
      {"negative time step", ParamsRecords().real(27, "-5."), 27, {"-5 min"}},
      {"time step without its decimal point",
       ParamsRecords().real(27, "5"),
       27,
       {"5e-06 min", "8192 s", "86400 s", "decimal point"}},
      {"start month 13", ParamsRecords().integer(9, "13"), 9, {"13", "1..12"}},
      {"start month 0", ParamsRecords().integer(9, "0"), 9, {"0"}},
      // Interactive radiation.
      {"negative solar constant", interactive().real(7, "-1360."), 7, {"-1360 W/m2"}},
      {"latitude beyond the pole", interactive().real(8, "90.5"), 8, {"90.5 degrees", "-90..90"}},
      {"latitude beyond the south pole", interactive().real(8, "-100."), 8, {"-100 degrees"}},
      {"negative CO2", interactive().real(18, "-1."), 18, {"-1 ppmv"}},
      {"fixed albedo above 1", interactive().flag(16, 'n').real(17, "1.5"), 17, {"1.5", "0..1"}},
      {"negative fixed albedo", interactive().flag(16, 'N').real(17, "-0.1"), 17, {"-0.1"}},
      {"sun following the clock, zero radiation interval",
       interactive().real(30, "0."),
       30,
       {"0 h", "shorter than a day"}},
      {"sun following the clock, radiation interval of a day", interactive().real(30, "24."), 30, {"24 h"}},
      {"sun following the clock, negative radiation interval", interactive().real(30, "-3."), 30, {"-3 h"}},
      {"sun following the clock, negative start hour",
       interactive().real(11, "-1."),
       11,
       {"-1 h", "negative"}},
      {"upper-case switches select the same",
       ParamsRecords().flag(4, 'Y').flag(12, 'Y').real(11, "-1."),
       11,
       {"-1 h"}},
      {"sun held at a start hour whose window starts a day early",
       interactive().flag(12, 'n').real(11, "-23."),
       11,
       {"-23 h", "-22.8"}},
      // Interactive sea surface.
      {"zero mixed-layer depth", ParamsRecords().flag(6, 'y').real(19, "0."), 19, {"0 m", "positive"}},
      {"negative mixed-layer depth", ParamsRecords().flag(6, 'Y').real(19, "-5."), 19, {"-5 m"}},

      // Accepted: unusual values, and values the run does not use.
      {"the usual run", ParamsRecords(), 0, {}},
      {"interactive radiation with zero CO2 and a dark sun",
       interactive().real(18, "0.").real(7, "0."),
       0,
       {}},
      {"the poles", interactive().real(8, "-90."), 0, {}},
      {"latitude, CO2 and solar constant unused without radiation",
       ParamsRecords().real(8, "100.").real(18, "-1.").real(7, "-1."),
       0,
       {}},
      {"mixed-layer depth unused with a fixed sea", ParamsRecords().real(19, "0."), 0, {}},
      {"computed albedo: the fixed one is unused", interactive().real(17, "1.5"), 0, {}},
      {"sun held at the start hour: any radiation interval",
       interactive().flag(12, 'n').real(30, "48."),
       0,
       {}},
      {"sun held at a negative start hour within a day", interactive().flag(12, 'n').real(11, "-22."), 0, {}},
      {"annual mean turns the clock-following sun off", interactive().flag(15, 'Y').real(30, "48."), 0, {}},
      {"daily mean turns the clock-following sun off", interactive().flag(14, 'y').real(11, "-3."), 0, {}},
      {"negative start hour without radiation", ParamsRecords().real(11, "-1."), 0, {}},
      {"a small time step the clock still resolves", ParamsRecords().real(27, "0.01"), 0, {}},
      {"a clock that would stop only after the run's end",
       ParamsRecords().real(27, "5").real(11, "23.").real(28, "0.5"),
       0,
       {}},
      {"negative surface wind, modulation period, run length and averaging period",
       ParamsRecords().real(20, "-5.").real(22, "-3.").real(28, "-1.").real(29, "-2."),
       0,
       {}},
  };
  for (const ParamsCase& c : cases) {
    const Params prm = read_records(c.records);
    if (c.line == 0) {
      EXPECT_NO_THROW(check_params(prm)) << c.what;
      continue;
    }
    std::vector<std::string> wanted = c.shown;
    wanted.push_back("params.in, line " + std::to_string(c.line) + ": ");
    expect_refused([&] { check_params(prm); }, c.what, wanted);
  }
}

TEST(CheckParams, NaNStartHourIsNotBlamedOnTheSampling) {
  const Params prm = read_records(ParamsRecords().real(11, "NaN").real(31, "NaN"));
  try {
    check_params(prm);
    ADD_FAILURE() << "accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()).find("sample"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("line 11"), std::string::npos) << e.what();
  }
}

TEST(ReadParams, ControlBytesOfAFieldAreShownEscaped) {
  ScratchDir dir;
  write_file("params.in", ParamsRecords().real(20, std::string("5.\x01\x1b") + "\xff").text());
  common::InFile file("params.in");
  Params prm;
  try {
    read_params(file, prm);
    ADD_FAILURE() << "accepted";
  } catch (const common::TextError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("5.\\x01\\x1b\\xff"), std::string::npos) << msg;
    for (const char c : msg) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "raw byte " << int{byte} << " in: " << msg;
    }
  }
}

// ---------------------------------------------------------------------------
// The clock
// ---------------------------------------------------------------------------

TEST(ClockStall, WhereTheClockStopsBeforeTheEndOfTheRun) {
  const struct {
    const char* what;
    float step, start_hour, run_length;  // s, h, s
    std::optional<float> stall;
  } cases[] = {
      {"five minutes", 300.0f, 0.0f, 8.64e6f, std::nullopt},
      {"0.000005 min stops at 2^13 s", 0.0003f, 0.0f, 86400.0f, 8192.0f},
      {"a step that stops only after the run's end", 0.0003f, 23.0f, 43200.0f, std::nullopt},
      {"a step below the resolution at the start", 0.001f, 23.0f, 172800.0f, 82800.0f},
      {"a time step that is no number", std::numeric_limits<float>::quiet_NaN(), 0.0f, 86400.0f, 0.0f},
  };
  for (const auto& c : cases) {
    Params prm;
    prm.TIME_STEP = c.step;
    prm.START_HOUR = c.start_hour;
    prm.RUN_LENGTH = c.run_length;
    prm.SAMPLE_INTERVAL = 10800.0f;
    EXPECT_EQ(clock_stall(prm), c.stall) << c.what;
  }
}

TEST(AdvanceClock, AClockThatIsNoNumberEndsTheLoopWithAnError) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    float clock, step, run_length;
  } cases[] = {
      {"clock NaN", nan, 300.0f, 86400.0f},
      {"time step NaN", 0.0f, nan, 86400.0f},
      {"both", nan, nan, nan},
      {"negative time step", 0.0f, -300.0f, 86400.0f},
  };
  for (const auto& c : cases) {
    Params prm;
    prm.TIME_STEP = c.step;
    prm.RUN_LENGTH = c.run_length;
    auto s = std::make_unique<State>();
    s->CLOCK = c.clock;
    EXPECT_THROW(advance_clock(prm, *s), InputError) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Soundings
// ---------------------------------------------------------------------------

constexpr int kRow1 = 6;  // the line of level 1

std::unique_ptr<State> read_sounding_text(const std::string& text, SoundingFile kind) {
  ScratchDir dir;
  write_file("sounding.in", text);
  common::InFile file("sounding.in");
  auto s = std::make_unique<State>();
  read_sounding(file, *s, kind);
  return s;
}

struct SoundingCase {
  const char* what;
  std::string text;
  SoundingFile kind;
  int line;  // 0: accepted
  std::vector<std::string> shown;
};

TEST(ReadSounding, RefusesAColumnThatCannotBeComputed) {
  const std::string good = sounding_text(simple_column(46), 1.5, 28.0);
  const SoundingFile in = SoundingFile::Initial;
  const SoundingFile restart = SoundingFile::Restart;
  const int row10 = kRow1 + 9;
  const SoundingCase cases[] = {
      {"zero pressure", with_field(good, row10, 4, 6, "0.0"), in, row10, {"pressure is 0 mb", "positive"}},
      {"negative pressure", with_field(good, kRow1, 4, 6, "-5.0"), in, kRow1, {"-5 mb"}},
      {"repeated level",
       with_field(good, row10 + 1, 4, 6, "802.0"),
       in,
       row10 + 1,
       {"802 mb", "802 mb of the level beneath (line 15)"}},
      {"pressure rising with height",
       with_field(good, kRow1 + 1, 4, 6, "1010.0"),
       in,
       kRow1 + 1,
       {"1010 mb", "1000 mb"}},
      {"pressure NaN", with_field(good, row10, 4, 6, "NaN"), in, row10, {"pressure is NaN", "finite"}},
      {"temperature at absolute zero",
       with_field(good, row10, 12, 8, "-273.150"),
       in,
       row10,
       {"temperature is -273.15 C", "absolute zero"}},
      {"temperature below absolute zero", with_field(good, row10, 12, 8, "-300.000"), in, row10, {"-300 C"}},
      {"temperature infinite", with_field(good, row10, 12, 8, "Inf"), in, row10, {"Infinity"}},
      {"negative humidity",
       with_field(good, row10, 25, 10, "-0.001000"),
       in,
       row10,
       {"specific humidity is -0.001 g/kg", "negative"}},
      {"humidity NaN", with_field(good, row10, 25, 10, "NaN"), in, row10, {"NaN"}},
      {"negative ozone", with_field(good, row10, 39, 6, "-0.010"), in, row10, {"ozone", "-0.01"}},
      {"ozone NaN", with_field(good, row10, 39, 6, "NaN"), in, row10, {"ozone", "NaN"}},
      {"sea surface below absolute zero",
       with_field(good, 1, 54, 6, "-300.0"),
       in,
       1,
       {"sea-surface temperature is -300 C", "absolute zero"}},
      {"sea surface NaN", with_field(good, 1, 54, 6, "NaN"), in, 1, {"sea-surface", "NaN"}},
      {"cloud-base mass flux NaN", with_field(good, 1, 35, 8, "NaN"), in, 1, {"cloud-base", "NaN"}},
      {"blank pressure", with_field(good, row10, 4, 6, ""), in, row10, {"pressure (columns 4-9) is missing"}},
      {"blank temperature", with_field(good, row10, 12, 8, ""), in, row10, {"temperature (columns 12-19)"}},
      {"blank humidity", with_field(good, row10, 25, 10, ""), in, row10, {"humidity (columns 25-34)"}},
      {"row ending before the humidity", cut_line(good, row10, 22), in, row10, {"humidity", "missing"}},
      {"restart: last row cut inside its cooling",
       cut_line(good, kRow1 + 45, 60),
       restart,
       kRow1 + 45,
       {"ends at column 60", "columns 58-64", "damaged"}},
      {"restart: row cut after the ozone", cut_line(good, row10, 44), restart, row10, {"column 44"}},
      {"restart: head cut before the sea-surface temperature",
       cut_line(good, 1, 50),
       restart,
       1,
       {"column 50", "sea-surface temperature (columns 54-59)", "damaged"}},

      {"the usual column", good, in, 0, {}},
      {"the usual column read back", good, restart, 0, {}},
      {"zero humidity and ozone, 0.01 K",
       with_field(with_field(with_field(good, row10, 25, 10, "0.000000"), row10, 39, 6, "0.000"), row10, 12,
                  8, "-273.140"),
       in,
       0,
       {}},
      {"hand-written: vertical velocity and cooling left out", cut_line(good, row10, 44), in, 0, {}},
      {"hand-written: a value that does not fill its field",
       with_field(good, row10, 4, 6, "802.  "),
       in,
       0,
       {}},
      {"hand-written: a head that ends after the mass flux", cut_line(good, 1, 42), in, 0, {}},
      {"NaN vertical velocity and cooling are left to the run",
       with_field(with_field(good, row10, 47, 6, "NaN"), row10, 58, 7, "NaN"),
       restart,
       0,
       {}},
  };
  for (const SoundingCase& c : cases) {
    if (c.line == 0) {
      EXPECT_NO_THROW(read_sounding_text(c.text, c.kind)) << c.what;
      continue;
    }
    std::vector<std::string> wanted = c.shown;
    wanted.push_back("sounding.in, line " + std::to_string(c.line) + ": ");
    expect_refused([&] { read_sounding_text(c.text, c.kind); }, c.what, wanted);
  }
}

TEST(CheckSoundingForcing, RefusesAVelocityOrCoolingThatIsNoNumberWhereTheRunUsesIt) {
  const std::string good = sounding_text(simple_column(46), 0.0, 28.0);
  // simple_column(46): level k at 1000 - 22 (k - 1) mb, so level 42 lies
  // at 98 mb and level 43 at 76 mb.
  const int level1 = kRow1;
  const int level2 = kRow1 + 1;
  const int top = kRow1 + 45;
  const int at98 = kRow1 + 41;
  const int at76 = kRow1 + 42;
  const struct {
    const char* what;
    std::string text;
    char radint;
    int line;  // 0: accepted
  } cases[] = {
      {"velocity NaN on level 2", with_field(good, level2, 47, 6, "NaN"), 'y', level2},
      {"velocity infinite on the top level", with_field(good, top, 47, 6, "-Inf"), 'x', top},
      {"velocity NaN on level 1, which the advection never reads", with_field(good, level1, 47, 6, "NaN"),
       'y', 0},
      {"prescribed cooling NaN above 95 mb", with_field(good, at98, 58, 7, "NaN"), 'n', at98},
      {"prescribed cooling infinite near the ground", with_field(good, level1, 58, 7, "Inf"), 'n', level1},
      {"prescribed cooling NaN at 76 mb, where it is dropped", with_field(good, at76, 58, 7, "NaN"), 'n', 0},
      {"cooling NaN with interactive radiation", with_field(good, at98, 58, 7, "NaN"), 'y', 0},
      {"cooling NaN without radiative cooling", with_field(good, level1, 58, 7, "NaN"), 'x', 0},
  };
  for (const auto& c : cases) {
    const auto s = read_sounding_text(c.text, SoundingFile::Restart);
    ASSERT_EQ(s->P(42), 98.0f);
    Params prm;
    prm.RADINT = c.radint;
    if (c.line == 0) {
      EXPECT_NO_THROW(check_sounding_forcing("output/sounding.out", prm, *s)) << c.what;
    } else {
      expect_refused([&] { check_sounding_forcing("output/sounding.out", prm, *s); }, c.what,
                     {"output/sounding.out, line " + std::to_string(c.line) + ": ", "finite"});
    }
  }
}

TEST(CheckCubicOmega, RefusesAProfileThatDividesByZero) {
  // Full levels every 20 mb from 1000 mb: the lowest half level at 1010 mb.
  auto s = std::make_unique<State>();
  s->N = 50;
  s->NCONV = 45;
  for (int k = 1; k <= s->N; ++k) s->P(k) = 1000.0f - 20.0f * static_cast<float>(k - 1);
  half_levels(s->N, s->P, s->PH);
  ASSERT_EQ(s->PH(1), 1010.0f);
  const struct {
    const char* what;
    float top, peak;  // mb, as converted (the top at least 100 mb)
    bool refused;
  } cases[] = {
      {"extremum between the top and the ground", 100.0f, 500.0f, false},
      {"extremum at the pressure where the profile vanishes", 400.0f, 400.0f, true},
      {"extremum at the lowest half level", 100.0f, 1010.0f, true},
      {"extremum above the top: unusual but finite", 500.0f, 300.0f, false},
      {"extremum at the lowest half level, every level cut off above the top", 1020.0f, 1010.0f, false},
  };
  for (const auto& c : cases) {
    Params prm;
    prm.OMEGA_PEAK = -36.0f * 2.7777778e-4f;
    prm.OMEGA_TOP_PRESSURE = c.top;
    prm.OMEGA_PEAK_PRESSURE = c.peak;
    for (int k = 1; k <= s->N; ++k) s->OMEGA(k) = 0.0f;
    cubic_omega(s->NCONV, s->P, s->PH, prm.OMEGA_PEAK, prm.OMEGA_TOP_PRESSURE, prm.OMEGA_PEAK_PRESSURE,
                s->OMEGA);
    if (c.refused) {
      expect_refused([&] { check_cubic_omega(prm, *s); }, c.what,
                     {"params.in, lines 23-25: ", "1010 mb", std::to_string(static_cast<int>(c.peak))});
    } else {
      EXPECT_NO_THROW(check_cubic_omega(prm, *s)) << c.what;
    }
  }
}

// ---------------------------------------------------------------------------
// Prescribed clouds
// ---------------------------------------------------------------------------

// A mean profile of three rows of 201 characters, cloud fraction 0.25 and
// cloud water 0.012 g/kg on each.
std::string profile_text() {
  std::string row(201, ' ');
  row.replace(151, 9, "    0.250");
  row.replace(161, 10, "  0.12E-01");
  return row + "\n" + row + "\n" + row + "\n";
}

TEST(ReadPrescribedClouds, RefusesCloudsOutsideTheirRange) {
  const std::string good = profile_text();
  const struct {
    const char* what;
    std::string text;
    int line;  // 0: accepted
    std::vector<std::string> shown;
  } cases[] = {
      {"fraction above 1", with_field(good, 2, 152, 9, "1.500"), 2, {"cloud fraction is 1.5", "0..1"}},
      {"negative fraction", with_field(good, 3, 152, 9, "-0.100"), 3, {"-0.1"}},
      {"fraction NaN", with_field(good, 1, 152, 9, "NaN"), 1, {"NaN"}},
      {"negative cloud water", with_field(good, 2, 162, 10, "-0.10E-01"), 2, {"cloud water is -0.01 g/kg"}},
      {"cloud water infinite", with_field(good, 2, 162, 10, "Infinity"), 2, {"Infinity"}},
      {"row cut inside the cloud water", cut_line(good, 3, 165), 3, {"column 165", "damaged"}},
      {"row cut before the cloud fraction", cut_line(good, 1, 100), 1, {"column 100"}},
      {"clear and overcast", with_field(with_field(good, 1, 152, 9, "0.000"), 2, 152, 9, "1.000"), 0, {}},
      {"rows ending with the cloud water", cut_line(good, 2, 171), 0, {}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_file("profile.out", c.text);
    common::InFile file("profile.out");
    Column F, Q;
    if (c.line == 0) {
      EXPECT_NO_THROW(read_prescribed_clouds(file, 3, F, Q)) << c.what;
      continue;
    }
    std::vector<std::string> wanted = c.shown;
    wanted.push_back("profile.out, line " + std::to_string(c.line) + ": ");
    expect_refused([&] { read_prescribed_clouds(file, 3, F, Q); }, c.what, wanted);
  }
}

}  // namespace
}  // namespace ostrel::driver
