#include <string>

#include "driver/input_record.h"
#include "driver/sounding.h"

namespace ostrel::driver {

namespace {

constexpr float kCelsiusToKelvin = 273.15f;
constexpr float kPerThousand = 0.001f;
constexpr float kPerMillion = 1.0e-6f;
constexpr float kPerHour = 2.7777778e-4f;   // 1/3600
constexpr float kPerDay = 1.1574074e-5f;    // 1/86400
constexpr int kHeadRecordsSkipped = 4;

}  // namespace

void read_sounding(common::InFile& file, State& s) {
  RecordReader in(file);
  in.next();
  const int N = in.integer(15, 3);
  if (N < MIN_LEVELS || N > MAX_LEVELS) {
    throw InputError(file.path() + ": the level count " + std::to_string(N) + " lies outside " +
                     std::to_string(MIN_LEVELS) + ".." + std::to_string(MAX_LEVELS));
  }
  const float cbmf = in.fixed(35, 8, 3);
  const float sst = in.fixed(54, 6, 2);
  in.skip(kHeadRecordsSkipped);
  s.N = N;
  s.NCONV = N - 5;
  s.CBMF = kPerThousand * cbmf;
  s.TS1 = sst + kCelsiusToKelvin;
  s.TS2 = s.TS1;

  for (int k = 1; k <= N; ++k) {
    in.next();
    s.P(k) = in.fixed(4, 6, 1);
    s.T1(k) = in.fixed(12, 8, 3) + kCelsiusToKelvin;
    s.T2(k) = s.T1(k);
    s.R1(k) = kPerThousand * in.fixed(25, 10, 6);
    s.R2(k) = s.R1(k);
    s.O3(k) = kPerMillion * in.fixed(39, 6, 3);
    s.OMEGA(k) = in.fixed(47, 6, 2) * kPerHour;
    s.RCOOL(k) = in.fixed(58, 7, 3) * kPerDay;
  }
  half_levels(s.N, s.P, s.PH);
}

void read_prescribed_clouds(common::InFile& file, const int& N, Column& CLDFB, Column& CLDQB) {
  RecordReader in(file);
  for (int k = 1; k <= N; ++k) {
    in.next();
    CLDFB(k) = in.fixed(152, 9, 3);
    CLDQB(k) = kPerThousand * in.fixed(162, 10, 2);
  }
}

}  // namespace ostrel::driver
