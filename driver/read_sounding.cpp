#include <cmath>
#include <string>

#include "driver/input_record.h"
#include "driver/radiation_step.h"
#include "driver/sounding.h"

namespace ostrel::driver {

namespace {

constexpr float kCelsiusToKelvin = 273.15f;
constexpr float kPerThousand = 0.001f;
constexpr float kPerMillion = 1.0e-6f;
constexpr float kPerHour = 2.7777778e-4f;   // 1/3600
constexpr float kPerDay = 1.1574074e-5f;    // 1/86400
constexpr int kHeadRecordsSkipped = 4;
constexpr int kHeadRecords = 5;             // the row of level k is line k + 5

// Fields of the sounding: first column, width, implied decimals.
struct Field {
  int col, width, decimals;
  const char* name;
};
constexpr Field kCloudBaseMassFlux{35, 8, 3, "cloud-base mass flux"};
constexpr Field kSeaSurfaceTemperature{54, 6, 2, "sea-surface temperature"};
constexpr Field kPressure{4, 6, 1, "pressure"};
constexpr Field kTemperature{12, 8, 3, "temperature"};
constexpr Field kHumidity{25, 10, 6, "specific humidity"};
constexpr Field kOzone{39, 6, 3, "ozone mixing ratio"};
constexpr Field kOmega{47, 6, 2, "vertical velocity"};
constexpr Field kCooling{58, 7, 3, "radiative cooling"};

// Fields of a mean profile read back for prescribed clouds.
constexpr Field kCloudFraction{152, 9, 3, "cloud fraction"};
constexpr Field kCloudWater{162, 10, 2, "cloud water"};

int last_column(const Field& f) { return f.col + f.width - 1; }

std::string columns(const Field& f) {
  return "columns " + std::to_string(f.col) + "-" + std::to_string(last_column(f));
}

float read(const RecordReader& in, const Field& f) { return in.fixed(f.col, f.width, f.decimals); }
float read_finite(const RecordReader& in, const Field& f) {
  return in.finite(f.col, f.width, f.decimals, f.name);
}

// A record the model writes whole but that ends before `last`, its last
// field: the file was cut short (a full disk, an interrupted copy).
void refuse_cut_record(const RecordReader& in, const Field& last) {
  if (in.length() >= last_column(last)) return;
  in.refuse("the record ends at column " + std::to_string(in.length()) + ", before the " +
            last.name + " (" + columns(last) + "): the file is damaged");
}

// A row field that must be written: an empty one would read as zero.
void refuse_missing(const RecordReader& in, const Field& f) {
  if (!in.blank(f.col, f.width)) return;
  in.refuse(std::string("the ") + f.name + " (" + columns(f) +
            ") is missing; every level needs its pressure, temperature and humidity");
}

// A temperature (degrees C, as read) that is at or below absolute zero once
// converted to kelvin.
float kelvin(const RecordReader& in, const Field& f, float celsius) {
  const float k = celsius + kCelsiusToKelvin;
  if (!(k > 0.0f)) in.refuse(the_value(f.name, celsius, "C") + ", at or below absolute zero");
  return k;
}

void refuse_negative(const RecordReader& in, const Field& f, float value, const char* unit) {
  if (value < 0.0f) in.refuse(the_value(f.name, value, unit) + "; it must not be negative");
}

}  // namespace

void read_sounding(common::InFile& file, State& s, SoundingFile kind) {
  const bool whole_records = kind == SoundingFile::Restart;
  RecordReader in(file);
  in.next();
  if (whole_records) refuse_cut_record(in, kSeaSurfaceTemperature);
  const int N = in.integer(15, 3);
  if (N < MIN_LEVELS || N > MAX_LEVELS) {
    in.refuse("the level count is " + std::to_string(N) + ", outside " + std::to_string(MIN_LEVELS) +
              ".." + std::to_string(MAX_LEVELS));
  }
  const float cbmf = read_finite(in, kCloudBaseMassFlux);
  const float sst = read_finite(in, kSeaSurfaceTemperature);
  s.N = N;
  s.NCONV = N - 5;
  s.CBMF = kPerThousand * cbmf;
  s.TS1 = kelvin(in, kSeaSurfaceTemperature, sst);
  s.TS2 = s.TS1;
  in.skip(kHeadRecordsSkipped);

  for (int k = 1; k <= N; ++k) {
    in.next();
    if (whole_records) refuse_cut_record(in, kCooling);
    refuse_missing(in, kPressure);
    refuse_missing(in, kTemperature);
    refuse_missing(in, kHumidity);

    s.P(k) = read_finite(in, kPressure);
    if (!(s.P(k) > 0.0f)) in.refuse(the_value(kPressure.name, s.P(k), "mb") + "; it must be positive");
    if (k > 1 && !(s.P(k) < s.P(k - 1))) {
      in.refuse(the_value(kPressure.name, s.P(k), "mb") + ", not below the " + shown(s.P(k - 1)) +
                " mb of the level beneath (line " + std::to_string(in.record_number() - 1) +
                "): the pressure must fall from each level to the next, without repeating a level");
    }
    s.T1(k) = kelvin(in, kTemperature, read_finite(in, kTemperature));
    s.T2(k) = s.T1(k);
    const float q = read_finite(in, kHumidity);
    refuse_negative(in, kHumidity, q, "g/kg");
    s.R1(k) = kPerThousand * q;
    s.R2(k) = s.R1(k);
    const float o3 = read_finite(in, kOzone);
    refuse_negative(in, kOzone, o3, "x 10**-6");
    s.O3(k) = kPerMillion * o3;
    s.OMEGA(k) = read(in, kOmega) * kPerHour;
    s.RCOOL(k) = read(in, kCooling) * kPerDay;
  }
  half_levels(s.N, s.P, s.PH);
}

void check_sounding_forcing(const std::string& path, const Params& prm, const State& s) {
  // Scaling by the unit conversion keeps a value finite or not finite, so
  // the value read is shown by its word.
  for (int k = 2; k <= s.N; ++k) {
    if (!std::isfinite(s.OMEGA(k))) {
      throw input_error(path, k + kHeadRecords,
                        the_value(kOmega.name, s.OMEGA(k)) +
                            "; the vertical advection uses it, so it must be a finite number");
    }
  }
  if (prm.RADINT != 'n') return;
  for (int k = 1; k <= s.N; ++k) {
    if (prescribed_cooling_level(s.P(k)) && !std::isfinite(s.RCOOL(k))) {
      throw input_error(path, k + kHeadRecords,
                        the_value(kCooling.name, s.RCOOL(k)) +
                            "; the prescribed cooling (params.in, line 4) applies it above 95 mb, "
                            "so it must be a finite number");
    }
  }
}

void read_prescribed_clouds(common::InFile& file, const int& N, Column& CLDFB, Column& CLDQB) {
  RecordReader in(file);
  for (int k = 1; k <= N; ++k) {
    in.next();
    refuse_cut_record(in, kCloudWater);
    CLDFB(k) = read_finite(in, kCloudFraction);
    if (!(CLDFB(k) >= 0.0f && CLDFB(k) <= 1.0f)) {
      in.refuse(the_value(kCloudFraction.name, CLDFB(k)) + ", outside 0..1");
    }
    const float water = read_finite(in, kCloudWater);
    refuse_negative(in, kCloudWater, water, "g/kg");
    CLDQB(k) = kPerThousand * water;
  }
}

}  // namespace ostrel::driver
