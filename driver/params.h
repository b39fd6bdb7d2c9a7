// Run parameters: reading params.in, conversion into model units, the
// yes/no switches and the day of the year of the start day.
#pragma once

#include <cstdint>

#include "common/text.h"
#include "driver/state.h"

namespace ostrel::driver {

// Reads the 29 values of params.in from `file` into `prm`, as written in the
// file (no conversion): records 1 and 2 are a heading; record k + 2 holds
// value k. Flags are the character in column 37, reals fixed-point fields of
// width 12 in columns 32-43 with 6 implied decimals, integers fields of
// width 6 in columns 32-37. Throws common::TextError naming the file on a
// missing record or a field that is not a number.
void read_params(common::InFile& file, Params& prm);

// Converts the values as read into model units, in place: the vertical-
// motion period rule (a period of at most 1000 days becomes the averaging
// period), the period in s and its angular frequency OMEGA_FREQ (rad/s; 0
// above 1000 days), OMEGA_PEAK mb/h -> mb/s, OMEGA_TOP_PRESSURE at least
// 100 mb, TIME_STEP min -> s, RUN_LENGTH and AVG_PERIOD days -> s,
// SAMPLE_INTERVAL and RAD_INTERVAL h -> s.
void convert_params(Params& prm);

// Normalises the switches in place ('Y' -> 'y', 'N' -> 'n' for RADINT,
// TSINT, ANRAD, TDEP, DDEP, CALB), sets RADINT_ON, and applies the
// implications of annual-mean (TDEP = DDEP = 'n') and daily-mean
// (TDEP = 'n') insolation. RESTART, ICLDS, VCUBE and DARAD stay as read.
void normalise_switches(Params& prm);

// Day of the year (1 January = 1) of day `day` of month `month` (1..12) in a
// year of 365 days; the day is not compared with the length of the month.
std::int32_t day_of_year(std::int32_t month, std::int32_t day);

// Refuses, by throwing InputError with a message that names params.in, the
// line and the value, a run that cannot give a meaningful result. `prm`
// holds the values as read (before convert_params and normalise_switches).
// Refused: any real value that is not finite; a time step that is not
// positive, or so small that the single-precision clock stops advancing
// before the end of the run; a start month outside 1..12; with interactive
// radiation, a negative solar constant or CO2 concentration, a latitude
// outside -90..90, a fixed albedo (when selected) outside 0..1, and the
// sun's averaging window outside one day (with the sun following the
// clock, a radiation interval not in (0, 24 h) or a negative start hour;
// with the sun at a fixed time of day, a start hour of -22.8 h or earlier);
// with the interactive sea surface, a mixed-layer depth that is not
// positive.
void check_params(const Params& prm);

}  // namespace ostrel::driver
