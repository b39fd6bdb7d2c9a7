#include "driver/input_record.h"
#include "driver/params.h"

namespace ostrel::driver {

namespace {

constexpr int kFlagColumn = 37;
constexpr int kValueColumn = 32;
constexpr int kRealWidth = 12;
constexpr int kRealDecimals = 6;
constexpr int kIntWidth = 6;
constexpr int kHeadingRecords = 2;

char next_flag(RecordReader& in) {
  in.next();
  return in.flag(kFlagColumn);
}

float next_real(RecordReader& in) {
  in.next();
  return in.fixed(kValueColumn, kRealWidth, kRealDecimals);
}

std::int32_t next_int(RecordReader& in) {
  in.next();
  return in.integer(kValueColumn, kIntWidth);
}

}  // namespace

void read_params(common::InFile& file, Params& prm) {
  RecordReader in(file);
  in.skip(kHeadingRecords);
  prm.RESTART = next_flag(in);
  prm.RADINT = next_flag(in);
  prm.ICLDS = next_flag(in);
  prm.TSINT = next_flag(in);
  prm.SOLAR_CONSTANT = next_real(in);
  prm.RLAT = next_real(in);
  prm.START_MONTH = next_int(in);
  prm.START_DAY = next_int(in);
  prm.START_HOUR = next_real(in);
  prm.TDEP = next_flag(in);
  prm.DDEP = next_flag(in);
  prm.DARAD = next_flag(in);
  prm.ANRAD = next_flag(in);
  prm.CALB = next_flag(in);
  prm.FIXED_ALBEDO = next_real(in);
  prm.CO2_PPMV = next_real(in);
  prm.MIXED_LAYER_DEPTH = next_real(in);
  prm.SURF_WIND = next_real(in);
  prm.VCUBE = next_flag(in);
  prm.OMEGA_PERIOD = next_real(in);
  prm.OMEGA_PEAK = next_real(in);
  prm.OMEGA_TOP_PRESSURE = next_real(in);
  prm.OMEGA_PEAK_PRESSURE = next_real(in);
  prm.STEP_TOP_PRESSURE = next_real(in);
  prm.TIME_STEP = next_real(in);
  prm.RUN_LENGTH = next_real(in);
  prm.AVG_PERIOD = next_real(in);
  prm.RAD_INTERVAL = next_real(in);
  prm.SAMPLE_INTERVAL = next_real(in);
}

}  // namespace ostrel::driver
