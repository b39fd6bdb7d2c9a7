// Final-window sums and their means: on every step of the final averaging
// window the mean-profile and budget terms are added to window sums, which
// are turned into means once, in the output phase.

#include <cmath>

#include "convection/cvt.h"
#include "driver/diagnostics.h"
#include "driver/parcel_buoyancy.h"

namespace ostrel::driver {

namespace {

constexpr float TENDENCY_FACTOR = 0.19999999f;  // scales T2 - TTEMP over the time step
constexpr float HALF_RD = 143.52f;              // half the gas constant of dry air, J/(kg K)
constexpr float CP_DRY = 1005.7f;               // J/(kg K)
constexpr float CP_VAPOUR_MSE = 2500.0f;        // J/(kg K), moist heat capacity of the static energy
constexpr float LATENT_0C = 2501000.0f;         // J/kg
constexpr float LATENT_SLOPE = 630.0f;          // J/(kg K)
constexpr float KELVIN_TO_CELSIUS = 273.15f;
constexpr float MSE_REFERENCE_T = 250.0f;       // K
constexpr float RAIN_AREA = 0.05f;              // fractional area of the downdraught
constexpr float RS_FLOOR = 1.0e-6f;             // kg/kg
constexpr float INV_CP_DRY = 0.0009943323f;     // 1/1005.7
constexpr float BUOYANCY_FLOOR = -4.0f;         // K
constexpr float SECONDS_PER_DAY = 86400.0f;

}  // namespace

void window_sums(const Params& prm, State& s, Diagnostics& d) {
  if (!in_final_window(prm, s)) return;
  const auto& cvt = convection::cvt;
  const int n = s.N;

  d.FTBAR(1, 3) += s.DT_SURF;
  s.NAVG = s.NAVG + 1;
  const float f = TENDENCY_FACTOR / prm.TIME_STEP;

  // Geopotential of the levels, hydrostatic from the surface.
  d.GZ(1) = 0.0f;
  for (int k = 1; k <= n - 1; ++k) {
    const float tv_up = virtual_temperature(s.T2(k + 1), s.R2(k + 1));
    const float tv = virtual_temperature(s.T2(k), s.R2(k));
    d.GZ(k + 1) = d.GZ(k) + HALF_RD * (tv_up + tv) * (s.P(k) - s.P(k + 1)) / s.PH(k + 1);
  }

  for (int k = 1; k <= n; ++k) {
    d.FTBAR(k, 1) += s.FT(k);
    d.FTBAR(k, 2) -= s.RCOOL(k);
    d.FTBAR(k, 3) += (s.T2(k) - s.TTEMP(k)) * f;
    d.BUOYBAR(k, 1) += parcel_buoyancy(cvt.PARCEL_TV(k), s.T2(k), s.R2(k));
  }
  for (int k = 1; k <= n; ++k) {
    d.RHBAR(k) += std::fmax(s.R2(k), 0.0f) / std::fmax(s.RS(k), RS_FLOOR);
    d.MBAR(k, 1) += cvt.UP_MASS_FLUX(k);
    d.MBAR(k, 2) += -cvt.PEN_MASS_FLUX(k);
    d.MBAR(k, 3) += -cvt.DD_MASS_FLUX(k);
    d.MDET(k, 1) += cvt.ENTR_RATE(k);
    d.MDET(k, 2) += cvt.DETR_RATE(k);
    d.WATERBAR(k, 1) += RAIN_AREA * cvt.RAIN_WATER(k) * cvt.FALL_SPEED(k);
  }
  for (int k = 1; k <= n; ++k) {
    d.WATERBAR(k, 2) += cvt.DD_Q(k + 1) - s.R2(k);
    const float cp = (1.0f - s.R2(k)) * CP_DRY + CP_VAPOUR_MSE * s.R2(k);
    const float lh = LATENT_0C - LATENT_SLOPE * (s.T2(k) - KELVIN_TO_CELSIUS);
    const float sensible = cp * (s.T2(k) - MSE_REFERENCE_T);
    // Moist static energy and its saturated value, added term by term.
    d.HBAR(k, 1) += sensible;
    d.HBAR(k, 1) += s.R2(k) * lh;
    d.HBAR(k, 1) += d.GZ(k);
    d.HBAR(k, 2) += sensible;
    d.HBAR(k, 2) += s.RS(k) * lh;
    d.HBAR(k, 2) += d.GZ(k);
  }
}

void normalise_window_means(const State& s, Diagnostics& d) {
  const int n = s.N;
  const float r = 1.0f / static_cast<float>(s.NAVG);
  const float energy_factor = INV_CP_DRY * r;
  const float milli_factor = 1000.0f * r;
  const float day_factor = SECONDS_PER_DAY * r;

  for (int k = 1; k <= n; ++k) {
    d.BUOYBAR(k, 1) = std::fmax(d.BUOYBAR(k, 1) * r, BUOYANCY_FLOOR);
  }
  // Mean moist static energy, capped by the mean saturated value.
  for (int k = 1; k <= n; ++k) {
    d.HBAR(k, 2) = d.HBAR(k, 2) * energy_factor;
    d.HBAR(k, 1) = std::fmin(d.HBAR(k, 1) * energy_factor, d.HBAR(k, 2));
  }
  for (int k = 1; k <= n; ++k) {
    d.MDET(k, 1) *= milli_factor;
    d.MDET(k, 2) *= milli_factor;
    d.WATERBAR(k, 1) *= milli_factor;
    d.WATERBAR(k, 2) *= milli_factor;
    d.MBAR(k, 1) *= milli_factor;
    d.MBAR(k, 2) *= milli_factor;
    d.MBAR(k, 3) *= milli_factor;
    d.CLQBAR(k) *= milli_factor;
  }
  for (int k = 1; k <= n; ++k) {
    d.RHBAR(k) *= r;
    d.CFRACBAR(k) *= r;
  }
  for (int k = 1; k <= n; ++k) {
    d.FTBAR(k, 4) = s.FTBAR_ADV(k);
    for (int c = 1; c <= 4; ++c) d.FTBAR(k, c) *= day_factor;
  }
}

}  // namespace ostrel::driver
