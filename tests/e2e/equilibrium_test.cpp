// The example case run into radiative-convective equilibrium by the ostrel
// binary: interactive radiation and clouds over a sea surface held at 28 C.
// Over the final averaging window the column must rain what the sea
// evaporates, emit a tropical outgoing longwave flux, and lose by radiation
// the heat the sea gives it. The run takes a few seconds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "input_files.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kCpDry = 1005.7;       // J/(kg K), the surface fluxes' heat capacity
constexpr double kCpVapour = 1870.0;    // J/(kg K), moist part of the radiation's heat capacity
constexpr double kGravity = 9.8;        // m/s2
constexpr double kPaPerMb = 100.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kLatentHeat = 2.5e6;   // J/kg, the surface fluxes' latent heat
constexpr double kWaterDensity = 1000.0;  // kg/m3: 1 mm of water is 1 kg/m2

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The number in 1-based columns first..last of a line.
double field(const std::string& line, int first, int last) {
  return std::stod(line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

// Value i (1-based) of a time-series line or of the first sixteen values of
// a mean-profile line: a field of width 9 ending in column 10 i.
double value(const std::string& line, int i) { return field(line, 10 * i - 8, 10 * i); }

// What the test reads from one run of the example case.
struct Equilibrium {
  bool ran = false;  // the run finished without error and CFL violation
  std::string failure;
  double run_days = 0.0, window_days = 0.0;
  int samples = 0;  // samples in the final window
  // Window means over the samples (time.out).
  double sst = 0.0, rain = 0.0, evaporation = 0.0, olr = 0.0;
  // Level-21 temperature and precipitation over each half of the window.
  double t21_half[2] = {0.0, 0.0}, rain_half[2] = {0.0, 0.0};
  // Column energy budget, W/m2.
  double radiative_loss = 0.0;  // net radiation at the top less that into the surface, negated
  double sensible = 0.0, latent = 0.0;
};

// Half-level pressures (mb) of full levels `p`, as the model derives them:
// midpoints, the lowest one as far below level 1 as the next lies above it,
// the top one continuing the spacing but not below 0.1 mb.
std::vector<double> half_levels(const std::vector<double>& p) {
  const std::size_t n = p.size();
  std::vector<double> ph(n + 1);
  for (std::size_t k = 1; k < n; ++k) ph[k] = 0.5 * (p[k - 1] + p[k]);
  ph[0] = 2.0 * p[0] - ph[1];
  ph[n] = std::max(2.0 * ph[n - 1] - ph[n - 2], 0.1);
  return ph;
}

Equilibrium run_example() {
  Equilibrium e;
  ScratchDir dir;
  const fs::path example = fs::path(OSTREL_EXAMPLES) / "tropical";
  fs::copy_file(example / "params.in", "params.in");
  fs::copy_file(example / "sounding.in", "sounding.in");
  fs::create_directory("output");
  const auto params = lines_of(read_file("params.in"));
  e.run_days = field(params.at(27), 32, 43);
  e.window_days = field(params.at(28), 32, 43);

  const int rc = std::system("'" OSTREL_BINARY "' > stdout.txt 2> stderr.txt");
  if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) {
    e.failure = "ostrel failed: " + read_file("stderr.txt");
    return e;
  }
  if (fs::file_size("output/error.out") != 0) {
    e.failure = "CFL violations:\n" + read_file("output/error.out");
    return e;
  }

  // Samples of the final window: their clock exceeds the run length less
  // the averaging period.
  std::vector<std::string> window;
  for (const std::string& line : lines_of(read_file("output/time.out"))) {
    if (value(line, 1) > e.run_days - e.window_days) window.push_back(line);
  }
  e.samples = static_cast<int>(window.size());
  if (window.size() < 2) {
    e.failure = "too few samples in the window";
    return e;
  }
  int half_count[2] = {0, 0};
  for (std::size_t j = 0; j < window.size(); ++j) {
    const std::string& line = window[j];
    e.rain += value(line, 2);
    e.evaporation += value(line, 3);
    e.sst += value(line, 5);
    e.olr += value(line, 9);
    const int half = 2 * j < window.size() ? 0 : 1;
    e.t21_half[half] += value(line, 6);
    e.rain_half[half] += value(line, 2);
    ++half_count[half];
  }
  const double n = static_cast<double>(window.size());
  e.rain /= n;
  e.evaporation /= n;
  e.sst /= n;
  e.olr /= n;
  for (int h = 0; h < 2; ++h) {
    e.t21_half[h] /= half_count[h];
    e.rain_half[h] /= half_count[h];
  }

  // Column integrals of the window-mean heating rates of the mean profile.
  // Radiative heating (value 7): the model turns the radiation's rates into
  // temperature tendencies with the moist heat capacity
  // (1 - q) 1005.7 + 1870 q, so cp/g times the layer thickness turns them
  // back into flux divergences; the final humidity (value 3) stands in for
  // the window's. Surface heating (value 8): level 1 gains the surface
  // sensible heat flux times g / (1005.7 dp) every step; the rest of this
  // column is the in-place adjustment of the convection, a mixing of the
  // lowest layers that keeps their enthalpy, so that its column integral is
  // the surface sensible heat flux.
  const auto profile = lines_of(read_file("output/profile.out"));
  std::vector<double> p;
  for (const std::string& row : profile) p.push_back(value(row, 1));
  const std::vector<double> ph = half_levels(p);
  double radiative_heating = 0.0, surface_heating = 0.0;
  for (std::size_t k = 0; k < profile.size(); ++k) {
    const double dp = (ph[k] - ph[k + 1]) * kPaPerMb;
    const double q = value(profile[k], 3) * 1e-3;
    const double cp = (1.0 - q) * kCpDry + q * kCpVapour;
    radiative_heating += value(profile[k], 7) / kSecondsPerDay * cp / kGravity * dp;
    surface_heating += value(profile[k], 8) / kSecondsPerDay * kCpDry / kGravity * dp;
  }
  e.radiative_loss = -radiative_heating;
  e.sensible = surface_heating;
  // Latent heat of the window-mean evaporation (mm/day of water).
  e.latent = e.evaporation * kWaterDensity * 1e-3 / kSecondsPerDay * kLatentHeat;

  std::printf(
      "example case, %d samples over the last %.0f of %.0f days: sea surface %.3f C, precipitation %.3f mm/day, "
      "evaporation %.3f mm/day, OLR %.2f W/m2; column radiative loss %.2f W/m2, sensible %.2f W/m2, latent %.2f "
      "W/m2; level-21 temperature %.2f / %.2f K and precipitation %.3f / %.3f mm/day over the window's halves\n",
      e.samples, e.window_days, e.run_days, e.sst, e.rain, e.evaporation, e.olr, e.radiative_loss, e.sensible,
      e.latent, e.t21_half[0] + 273.0, e.t21_half[1] + 273.0, e.rain_half[0], e.rain_half[1]);
  e.ran = true;
  return e;
}

// One run serves every check: it takes a few seconds.
TEST(ExampleEquilibrium, RadiativeConvectiveEquilibriumOverAFixedSea) {
  const Equilibrium e = run_example();
  ASSERT_TRUE(e.ran) << e.failure;

  // The window is the equilibrated tail of a daily-sampled run over a sea
  // held at 28 C: the state no longer drifts across it.
  EXPECT_EQ(e.samples, static_cast<int>(e.window_days));
  EXPECT_NEAR(e.sst, 28.0, 0.01);
  EXPECT_NEAR(e.t21_half[1], e.t21_half[0], 0.3) << "level-21 temperature, K less 273";
  EXPECT_NEAR(e.rain_half[1] / e.rain_half[0], 1.0, 0.1);

  // Rain balances evaporation at a tropical rate.
  EXPECT_GE(e.rain, 3.0);
  EXPECT_LE(e.rain, 5.0);
  EXPECT_NEAR(e.rain / e.evaporation, 1.0, 0.1)
      << e.rain << " mm/day of rain, " << e.evaporation << " mm/day of evaporation";

  // A tropical outgoing longwave flux.
  EXPECT_GE(e.olr, 240.0);
  EXPECT_LE(e.olr, 290.0);

  // The atmosphere loses by radiation (net radiation at the top less the
  // net radiation into the surface) what the surface fluxes give it.
  EXPECT_GT(e.sensible, 0.0);
  EXPECT_NEAR(e.radiative_loss / (e.sensible + e.latent), 1.0, 0.1)
      << "radiation " << e.radiative_loss << " W/m2, sensible " << e.sensible << " W/m2, latent " << e.latent
      << " W/m2";
}

}  // namespace
}  // namespace ostrel::testing
