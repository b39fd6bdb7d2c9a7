// Output phase of the run: the final sounding, the time series, the mean
// profile of the final window, the seven time-height sections, the two
// run-mean radiation fluxes and the buoyancy section, written into output/
// in this order once the time loop has ended. The files are staged beside
// their places and moved in together once all are written (see
// staged_outputs.h).

#include <initializer_list>
#include <string>

#include "common/text.h"
#include "convection/cvt.h"
#include "driver/diagnostics.h"
#include "driver/staged_outputs.h"

namespace ostrel::driver {

namespace {

using common::OutFile;
using common::put_blanks;
using common::put_exp;
using common::put_fixed;
using common::put_int;
using common::put_tab;
using common::put_text;

constexpr float KELVIN_TO_CELSIUS = 273.15f;
constexpr float SECONDS_PER_DAY = 86400.0f;
constexpr int SECTION_VALUES_PER_LINE = 50;

// Text placed at 1-based columns of a heading line.
struct Label {
  int col;
  const char* text;
};

std::string labelled_line(std::initializer_list<Label> labels) {
  std::string line;
  for (const Label& l : labels) {
    put_tab(line, l.col);
    put_text(line, l.text);
  }
  return line;
}

// Final sounding, in the layout the model reads back on a restart. Field 6
// is the mean applied radiative cooling of the final window, formed from the
// raw window sum before the means are taken.
void write_sounding(OutFile& out, const State& s, const Diagnostics& d) {
  std::string line;
  put_blanks(line, 2);
  put_text(line, "N levels = ");
  put_blanks(line, 1);
  put_int(line, s.N, 3);
  put_blanks(line, 10);
  put_text(line, "CBMF=");
  put_blanks(line, 2);
  put_fixed(line, static_cast<double>(s.CBMF * 1000.0f), 8, 3);
  put_blanks(line, 5);
  put_text(line, "SST=");
  put_blanks(line, 3);
  put_fixed(line, static_cast<double>(s.TS2 - KELVIN_TO_CELSIUS), 5, 2);
  put_text(line, " C");
  out.write_line(line);
  out.write_line("");
  out.write_line(labelled_line({{3, "Pressure"}, {14, "Temp."}, {25, "Spec. humid."},
                                {40, "O3 mr"}, {48, "Omega"}, {56, "Rad. cooling"}}));
  out.write_line(labelled_line({{5, "(mb)"}, {15, "(C)"}, {28, "(g/kg)"},
                                {40, "10**-6"}, {47, "(mb/hr)"}, {57, "(deg/day)"}}));
  out.write_line(labelled_line({{3, "-------"}, {14, "-----"}, {25, "------------"},
                                {40, "-----"}, {48, "-----"}, {56, "------------"}}));

  const float cooling_factor = -SECONDS_PER_DAY * (1.0f / static_cast<float>(s.NAVG));
  for (int k = 1; k <= s.N; ++k) {
    line.clear();
    put_blanks(line, 3);
    put_fixed(line, static_cast<double>(s.P(k)), 6, 1);
    put_blanks(line, 2);
    put_fixed(line, static_cast<double>(s.T2(k) - KELVIN_TO_CELSIUS), 8, 3);
    put_blanks(line, 5);
    put_fixed(line, static_cast<double>(s.R2(k) * 1000.0f), 10, 6);
    put_blanks(line, 4);
    put_fixed(line, static_cast<double>(s.O3(k) * 1.0e6f), 6, 3);
    put_blanks(line, 2);
    put_fixed(line, static_cast<double>(s.OMEGA(k) * 3600.0f), 6, 2);
    put_blanks(line, 5);
    put_fixed(line, static_cast<double>(d.FTBAR(k, 2) * cooling_factor), 7, 3);
    out.write_line(line);
  }
}

// One line per sample: 13 values, each in 9 columns with 3 decimals.
void write_time_series(OutFile& out, const State& s, const Diagnostics& d) {
  std::string line;
  for (int j = 1; j <= s.NSAMPLE; ++j) {
    const float values[] = {d.GTIME(j),     d.RAIN_EVAP(j, 1), d.RAIN_EVAP(j, 2),
                            d.SST_TS(j, 1), d.SST_TS(j, 2),    d.TQ(j, 1),
                            d.TQ(j, 2),     d.SWTOPTIME(j),    d.LWTOPTIME(j),
                            d.VPOT(j),      d.PPOT(j),         d.GTIMEM(j),
                            d.TOUT(j)};
    line.clear();
    for (float v : values) {
      put_blanks(line, 1);
      put_fixed(line, static_cast<double>(v), 9, 3);
    }
    out.write_line(line);
  }
}

// One line per level: pressure, final temperature and humidity, the
// final-window means and the last parcel temperature.
void write_profile(OutFile& out, const State& s, const Diagnostics& d) {
  const auto& cvt = convection::cvt;
  std::string line;
  for (int k = 1; k <= s.N; ++k) {
    const float leading[] = {s.P(k),         s.T2(k) - KELVIN_TO_CELSIUS,
                             s.R2(k) * 1000.0f,
                             d.BUOYBAR(k, 1), d.RHBAR(k),
                             d.FTBAR(k, 1),   d.FTBAR(k, 2),
                             d.FTBAR(k, 3),   d.FTBAR(k, 4),
                             d.MBAR(k, 1),    d.MBAR(k, 2),
                             d.MBAR(k, 3),    d.MDET(k, 1),
                             d.MDET(k, 2),    d.HBAR(k, 1),
                             d.CFRACBAR(k)};
    const float trailing[] = {d.WATERBAR(k, 2), d.WATERBAR(k, 1), cvt.PARCEL_T(k)};
    line.clear();
    for (float v : leading) {
      put_blanks(line, 1);
      put_fixed(line, static_cast<double>(v), 9, 3);
    }
    put_blanks(line, 1);
    put_exp(line, static_cast<double>(d.CLQBAR(k)), 10, 2);
    for (float v : trailing) {
      put_blanks(line, 1);
      put_fixed(line, static_cast<double>(v), 9, 3);
    }
    out.write_line(line);
  }
}

// One record group per sample of a time-height section: levels 1..N, each a
// blank and a value of 6 columns, at most 50 values per line.
void write_section(StagedOutputs& staged, const char* path, const Section& a, int decimals,
                   const State& s) {
  OutFile& out = staged.open(path);
  std::string line;
  for (int j = 1; j <= s.NSAMPLE; ++j) {
    line.clear();
    for (int k = 1; k <= s.N; ++k) {
      if (k > 1 && (k - 1) % SECTION_VALUES_PER_LINE == 0) {
        out.write_line(line);
        line.clear();
      }
      put_blanks(line, 1);
      put_fixed(line, static_cast<double>(a(j, k)), 6, decimals);
    }
    out.write_line(line);
  }
  out.close();
}

// Buoyancy section: one record group per sample; the first line of a group
// starts with two blanks, values of 9 columns separated by one blank, at
// most 50 per line.
void write_buoyancy_section(StagedOutputs& staged, const Diagnostics& d, const State& s) {
  OutFile& out = staged.open("output/buoy.out");
  std::string line;
  for (int j = 1; j <= s.NSAMPLE; ++j) {
    line.clear();
    put_blanks(line, 2);
    for (int k = 1; k <= s.N; ++k) {
      const int on_line = (k - 1) % SECTION_VALUES_PER_LINE;
      if (k > 1 && on_line == 0) {
        out.write_line(line);
        line.clear();
      }
      if (on_line > 0) put_blanks(line, 1);
      put_fixed(line, static_cast<double>(d.BTIME(j, k)), 9, 3);
    }
    out.write_line(line);
  }
  out.close();
}

void write_run_mean(StagedOutputs& staged, const char* path, float value) {
  OutFile& out = staged.open(path);
  out.write_lines(common::FreeStatement().r4(value).str());
  out.close();
}

}  // namespace

void write_outputs(const Params&, State& s, Diagnostics& d) {
  StagedOutputs staged;
  OutFile& sounding = staged.open("output/sounding.out");
  write_sounding(sounding, s, d);

  OutFile& time_series = staged.open("output/time.out");
  OutFile& profile = staged.open("output/profile.out");
  staged.open("output/plabel.out");  // opened with the others, never written

  normalise_window_means(s, d);

  write_time_series(time_series, s, d);
  write_profile(profile, s, d);

  write_section(staged, "output/cldhov.out", d.CLDHOV, 4, s);
  write_section(staged, "output/thov.out", d.THOV, 2, s);
  write_section(staged, "output/qhov.out", d.QHOV, 2, s);
  write_section(staged, "output/rhhov.out", d.RHHOV, 2, s);
  write_section(staged, "output/mhov.out", d.MHOV, 2, s);
  write_section(staged, "output/mdhov.out", d.MDHOV, 2, s);
  write_section(staged, "output/mphov.out", d.MPHOV, 2, s);

  const float per_call = 1.0f / static_cast<float>(s.NRAD);
  write_run_mean(staged, "output/lwbar.out", s.TOPLW_SUM * per_call);
  write_run_mean(staged, "output/botbar.out", s.SOLRAD_SUM * per_call);

  write_buoyancy_section(staged, d, s);
  staged.commit();
}

}  // namespace ostrel::driver
