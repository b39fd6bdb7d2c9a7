#include "driver/params.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "driver/diagnostics.h"
#include "driver/input_record.h"

namespace ostrel::driver {

namespace {

constexpr float kSecondsPerDay = 86400.0f;
constexpr float kSecondsPerHour = 3600.0f;
constexpr float kSecondsPerMinute = 60.0f;
constexpr float kPerHour = 2.7777778e-4f;          // 1/3600
constexpr float kLongestModulatedPeriodDays = 1000.0f;
constexpr float kLongestModulatedPeriod = 8.64e7f;  // 1000 days in s
constexpr float kTwoPi = 6.28318f;
constexpr float kShortestPeriod = 1.0f;             // s
constexpr float kLowestOmegaTop = 100.0f;           // mb

// Days before the first of each month in a year of 365 days.
constexpr std::array<std::int32_t, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151,
                                                           181, 212, 243, 273, 304, 334};

void upper_to_lower(char& flag) {
  if (flag == 'Y') flag = 'y';
  if (flag == 'N') flag = 'n';
}

}  // namespace

void convert_params(Params& prm) {
  // One period of the modulation becomes the final averaging window.
  if (prm.OMEGA_PERIOD <= kLongestModulatedPeriodDays) prm.AVG_PERIOD = prm.OMEGA_PERIOD;
  prm.OMEGA_PERIOD = prm.OMEGA_PERIOD * kSecondsPerDay;
  if (prm.OMEGA_PERIOD > kLongestModulatedPeriod) {
    prm.OMEGA_FREQ = 0.0f;
  } else {
    prm.OMEGA_FREQ = kTwoPi / std::max(prm.OMEGA_PERIOD, kShortestPeriod);
  }
  prm.OMEGA_PEAK = prm.OMEGA_PEAK * kPerHour;
  prm.OMEGA_TOP_PRESSURE = std::max(prm.OMEGA_TOP_PRESSURE, kLowestOmegaTop);
  prm.TIME_STEP = prm.TIME_STEP * kSecondsPerMinute;
  prm.RUN_LENGTH = prm.RUN_LENGTH * kSecondsPerDay;
  prm.AVG_PERIOD = prm.AVG_PERIOD * kSecondsPerDay;
  prm.SAMPLE_INTERVAL = prm.SAMPLE_INTERVAL * kSecondsPerHour;
  prm.RAD_INTERVAL = prm.RAD_INTERVAL * kSecondsPerHour;
}

void normalise_switches(Params& prm) {
  upper_to_lower(prm.RADINT);
  prm.RADINT_ON = prm.RADINT != 'n';
  upper_to_lower(prm.TSINT);
  upper_to_lower(prm.ANRAD);
  upper_to_lower(prm.TDEP);
  upper_to_lower(prm.DDEP);
  upper_to_lower(prm.CALB);
  if (prm.ANRAD == 'y') {
    prm.TDEP = 'n';
    prm.DDEP = 'n';
  }
  if (prm.DARAD == 'y') prm.TDEP = 'n';
}

std::int32_t day_of_year(std::int32_t month, std::int32_t day) {
  return day + kDaysBeforeMonth[static_cast<std::size_t>(month - 1)];
}

namespace {

// A real value of params.in: its line, its name and unit in refusals, and
// where it is kept.
struct RealValue {
  int line;
  const char* name;
  const char* unit;
  float Params::*value;
};

constexpr RealValue kSolarConstant{7, "solar constant", "W/m2", &Params::SOLAR_CONSTANT};
constexpr RealValue kLatitude{8, "latitude", "degrees", &Params::RLAT};
constexpr RealValue kStartHour{11, "start hour", "h", &Params::START_HOUR};
constexpr RealValue kFixedAlbedo{17, "fixed surface albedo", "", &Params::FIXED_ALBEDO};
constexpr RealValue kCo2{18, "CO2 concentration", "ppmv", &Params::CO2_PPMV};
constexpr RealValue kMixedLayerDepth{19, "mixed-layer depth", "m", &Params::MIXED_LAYER_DEPTH};
constexpr RealValue kTimeStep{27, "time step", "min", &Params::TIME_STEP};
constexpr RealValue kRadInterval{30, "radiation interval", "h", &Params::RAD_INTERVAL};

constexpr RealValue kRealValues[] = {
    kSolarConstant,
    kLatitude,
    kStartHour,
    kFixedAlbedo,
    kCo2,
    kMixedLayerDepth,
    {20, "background surface wind", "m/s", &Params::SURF_WIND},
    {22, "period of the vertical-velocity modulation", "days", &Params::OMEGA_PERIOD},
    {23, "extremum of the cubic profile", "mb/h", &Params::OMEGA_PEAK},
    {24, "pressure where the cubic profile vanishes", "mb", &Params::OMEGA_TOP_PRESSURE},
    {25, "pressure of the cubic profile's extremum", "mb", &Params::OMEGA_PEAK_PRESSURE},
    {26, "step-top pressure", "mb", &Params::STEP_TOP_PRESSURE},
    kTimeStep,
    {28, "run length", "days", &Params::RUN_LENGTH},
    {29, "averaging period", "days", &Params::AVG_PERIOD},
    kRadInterval,
    {31, "sampling interval", "h", &Params::SAMPLE_INTERVAL},
};

constexpr int kStartMonthLine = 9;
constexpr float kLatitudeLimit = 90.0f;  // degrees
// With the sun at a fixed time of day, the radiation averages the sun over
// the 2.4 h centred on the start hour; that window has to start less than a
// day before midnight of the start day.
constexpr float kEarliestFixedHour = -22.8f;  // h

[[noreturn]] void refuse(const RealValue& v, const Params& prm, const std::string& why) {
  throw input_error("params.in", v.line, the_value(v.name, prm.*v.value, v.unit) + why);
}

}  // namespace

void check_params(const Params& prm) {
  for (const RealValue& v : kRealValues) {
    if (!std::isfinite(prm.*v.value)) refuse(v, prm, "; it must be a finite number");
  }
  if (!(prm.TIME_STEP > 0.0f)) refuse(kTimeStep, prm, "; it must be positive");
  if (prm.START_MONTH < 1 || prm.START_MONTH > 12) {
    throw input_error("params.in", kStartMonthLine,
                      "the start month is " + std::to_string(prm.START_MONTH) + ", outside 1..12");
  }

  // The switches as the run will see them, and the values in its units.
  Params run = prm;
  convert_params(run);
  normalise_switches(run);

  if (run.RADINT == 'y') {
    if (prm.SOLAR_CONSTANT < 0.0f) {
      refuse(kSolarConstant, prm, "; with interactive radiation (line 4) it must not be negative");
    }
    if (!(std::fabs(prm.RLAT) <= kLatitudeLimit)) refuse(kLatitude, prm, ", outside -90..90");
    if (prm.CO2_PPMV < 0.0f) {
      refuse(kCo2, prm, "; with interactive radiation (line 4) it must not be negative");
    }
    if (run.CALB == 'n' && !(prm.FIXED_ALBEDO >= 0.0f && prm.FIXED_ALBEDO <= 1.0f)) {
      refuse(kFixedAlbedo, prm, "; with interactive radiation (line 4) it must lie in 0..1");
    }
    if (run.TDEP == 'y') {
      // The sun is averaged over the radiation interval centred on the
      // clock, which must be a part of one day that starts at or after
      // midnight of the start day.
      if (!(run.RAD_INTERVAL > 0.0f && run.RAD_INTERVAL < kSecondsPerDay)) {
        refuse(kRadInterval, prm,
               "; with interactive radiation and the sun following the clock (lines 4 and 12) it "
               "must be positive and shorter than a day (24 h)");
      }
      if (prm.START_HOUR < 0.0f) {
        refuse(kStartHour, prm,
               "; with interactive radiation and the sun following the clock (lines 4 and 12) it "
               "must not be negative");
      }
    } else if (run.ANRAD != 'y' && run.DARAD != 'y' && !(prm.START_HOUR > kEarliestFixedHour)) {
      refuse(kStartHour, prm,
             "; with interactive radiation and the sun held at the start hour (lines 4 and 12-15) it "
             "must be later than -22.8 h, so that the 2.4 h centred on it start less than a day "
             "before midnight");
    }
  }
  if (run.TSINT == 'y' && !(prm.MIXED_LAYER_DEPTH > 0.0f)) {
    refuse(kMixedLayerDepth, prm, "; with the interactive sea surface (line 6) it must be positive");
  }

  // The clock gains the time step at every step; in single precision a
  // step below half its resolution no longer moves it.
  const std::optional<float> stall = clock_stall(run);
  if (stall) {
    refuse(kTimeStep, prm,
           ": the model's single-precision clock stops advancing at " + shown(*stall) +
               " s, before the end of the run at " + shown(run.RUN_LENGTH) +
               " s, so the run would never end. A number written without a decimal point is "
               "read with six implied decimals (\"5\" is 0.000005 min; \"5.\" is 5 min)");
  }
}

}  // namespace ostrel::driver
