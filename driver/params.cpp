#include "driver/params.h"

#include <algorithm>
#include <array>
#include <string>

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

void check_params(const Params& prm) {
  if (!(prm.TIME_STEP > 0.0f)) {
    throw InputError("params.in: the time step (record 27) must be positive, not " +
                     std::to_string(prm.TIME_STEP) + " s");
  }
  if (prm.START_MONTH < 1 || prm.START_MONTH > 12) {
    throw InputError("params.in: the start month (record 9) must lie in 1..12, not " +
                     std::to_string(prm.START_MONTH));
  }
}

}  // namespace ostrel::driver
