// Input files for tests of the driver: a temporary working directory, and
// params.in and sounding texts built field by field in the model's layouts.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ostrel::testing {

// A fresh directory under the system's temporary directory, made the
// current directory while the object lives; removed afterwards.
class ScratchDir {
 public:
  ScratchDir() : previous_(std::filesystem::current_path()) {
    std::string templ = (std::filesystem::temp_directory_path() / "ostrel-test-XXXXXX").string();
    path_ = mkdtemp(templ.data());
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 31 records of a params.in, record r at index r - 1. Values are placed
// in their columns: reals and integers right-justified ending in column 43
// (reals) or 37 (integers), flags in column 37.
class ParamsRecords {
 public:
  ParamsRecords() {
    rec_[0] = "Test case";
    rec_[1] = "Label                          Value";
    flag(3, 'n');        // restart
    flag(4, 'n');        // radiation mode
    flag(5, 'y');        // interactive clouds
    flag(6, 'n');        // interactive SST
    real(7, "1360.");    // solar constant
    real(8, "15.");      // latitude
    integer(9, "7");     // start month
    integer(10, "15");   // start day
    real(11, "0.");      // start hour
    flag(12, 'y');       // sun follows the clock
    flag(13, 'n');       // day advances
    flag(14, 'n');       // daily mean
    flag(15, 'n');       // annual mean
    flag(16, 'y');       // computed albedo
    real(17, "0.07");    // fixed albedo
    real(18, "400.");    // CO2
    real(19, "5.");      // mixed-layer depth
    real(20, "5.");      // surface wind
    flag(21, 'n');       // cubic omega
    real(22, "2000.");   // omega period, days
    real(23, "0.");      // omega peak, mb/h
    real(24, "100.");    // omega top pressure
    real(25, "500.");    // omega peak pressure
    real(26, "0.");      // step-top pressure
    real(27, "5.");      // time step, min
    real(28, "1.");      // run length, days
    real(29, "0.5");     // averaging period, days
    real(30, "3.");      // radiation interval, h
    real(31, "3.");      // sampling interval, h
  }

  ParamsRecords& flag(int record, char c) {
    rec_[idx(record)] = label(record) + std::string(5, ' ') + c;
    return *this;
  }
  ParamsRecords& real(int record, const std::string& text) {
    rec_[idx(record)] = label(record) + std::string(12 - text.size(), ' ') + text;
    return *this;
  }
  ParamsRecords& integer(int record, const std::string& text) {
    rec_[idx(record)] = label(record) + std::string(6 - text.size(), ' ') + text;
    return *this;
  }
  // Replaces a whole record.
  ParamsRecords& raw(int record, const std::string& text) {
    rec_[idx(record)] = text;
    return *this;
  }
  // The file text with its first `count` records.
  std::string text(int count = 31) const {
    std::string t;
    for (int r = 0; r < count; ++r) t += rec_[static_cast<std::size_t>(r)] + "\n";
    return t;
  }

 private:
  static std::size_t idx(int record) { return static_cast<std::size_t>(record - 1); }
  static std::string label(int record) {
    std::string l = "value " + std::to_string(record);
    return l + std::string(31 - l.size(), ' ');
  }
  std::array<std::string, 31> rec_;
};

// One level row of a sounding, in file units.
struct SoundingRow {
  double p;        // mb
  double t;        // C
  double q;        // g/kg
  double o3;       // 1e-6
  double omega;    // mb/h
  double cooling;  // K/day
};

inline std::string fmt(const char* f, double x) {
  char b[64];
  std::snprintf(b, sizeof b, f, x);
  return b;
}

// A sounding text in the model's layout.
inline std::string sounding_text(const std::vector<SoundingRow>& rows, double cbmf, double sst,
                                 int n_written = -1) {
  const int n = n_written >= 0 ? n_written : static_cast<int>(rows.size());
  char head[128];
  std::snprintf(head, sizeof head, "  N levels =  %3d          CBMF=  %8.3f     SST=   %5.2f C", n, cbmf, sst);
  std::string t = std::string(head) + "\n\n";
  t += "  Pressure   Temp.      Spec. humid.   O3 mr   Omega   Rad. cooling\n";
  t += "    (mb)      (C)          (g/kg)      10**-6 (mb/hr)   (deg/day)\n";
  t += "  -------    -----      ------------   -----   -----   ------------\n";
  for (const SoundingRow& r : rows) {
    t += "   " + fmt("%6.1f", r.p) + "  " + fmt("%8.3f", r.t) + "     " + fmt("%10.6f", r.q) + "    " +
         fmt("%6.3f", r.o3) + "  " + fmt("%6.2f", r.omega) + "     " + fmt("%7.3f", r.cooling) + "\n";
  }
  return t;
}

// A plausible tropical column of n levels from 1000 mb upward in equal
// steps to about 10 mb: temperature falling 6.5 K/km-like with pressure,
// humidity falling off, no vertical motion, 1.5 K/day cooling below 100 mb.
inline std::vector<SoundingRow> simple_column(int n) {
  std::vector<SoundingRow> rows;
  const double top = 10.0;
  for (int k = 0; k < n; ++k) {
    const double p = 1000.0 - k * (1000.0 - top) / (n - 1);
    const double t = p > 100.0 ? 26.0 - 90.0 * (1000.0 - p) / 900.0 : -64.0 + 0.1 * (100.0 - p);
    const double q = p > 100.0 ? 16.0 * (p / 1000.0) * (p / 1000.0) * (p / 1000.0) : 0.003;
    rows.push_back({p, t, q, 0.05, 0.0, p > 100.0 ? 1.5 : 0.0});
  }
  return rows;
}

// The text with columns col..col+width-1 of line `line` (1-based) replaced
// by `value` right-justified (the line is padded with blanks as needed).
inline std::string with_field(std::string text, int line, int col, int width,
                              const std::string& value) {
  std::size_t begin = 0;
  for (int i = 1; i < line; ++i) begin = text.find('\n', begin) + 1;
  const std::size_t end = text.find('\n', begin);
  std::string row = text.substr(begin, end - begin);
  const auto last = static_cast<std::size_t>(col - 1 + width);
  if (row.size() < last) row.resize(last, ' ');
  row.replace(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width),
              std::string(static_cast<std::size_t>(width) - value.size(), ' ') + value);
  return text.replace(begin, end - begin, row);
}

// The text with line `line` (1-based) cut after `length` characters.
inline std::string cut_line(std::string text, int line, int length) {
  std::size_t begin = 0;
  for (int i = 1; i < line; ++i) begin = text.find('\n', begin) + 1;
  const std::size_t end = text.find('\n', begin);
  const auto keep = static_cast<std::size_t>(length);
  return text.erase(begin + keep, end - begin - keep);
}

}  // namespace ostrel::testing
