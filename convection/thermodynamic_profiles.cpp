// Thermodynamic profiles of the adjusted column.
#include "convection/convect_work.h"

namespace ostrel::convection::detail {

namespace {
constexpr float HALF_RD = 143.52f;  // J/(kg K), half the gas constant of dry air
}  // namespace

void thermodynamic_profiles(const ConvectArgs& a, ConvectWork& w) {
  const Column& T = a.T2;
  const Column& q = a.R2;
  const int top = a.NCONV + 1;

  w.GZ(1) = 0.0f;
  w.CPN(1) = cp_moist(q(1));
  w.H(1) = w.CPN(1) * T(1);
  w.LV(1) = latent_heat(T(1));
  w.HM(1) = w.LV(1) * q(1);
  w.TV(1) = virtual_temperature(T(1), q(1));

  for (int k = 2; k <= top; ++k) {
    w.LV(k) = latent_heat(T(k));
    w.CPN(k) = cp_moist(q(k));
    w.TV(k) = virtual_temperature(T(k), q(k));
  }
  for (int k = 2; k <= top; ++k) {
    w.GZ(k) = w.GZ(k - 1) +
              (((w.TV(k) + w.TV(k - 1)) * HALF_RD) * (a.P(k - 1) - a.P(k))) / a.PH(k);
  }
  for (int k = 2; k <= top; ++k) {
    w.H(k) = w.CPN(k) * T(k) + w.GZ(k);
    // Moist static energy: the humidity part of the heat capacity is that
    // of liquid water.
    w.HM(k) = ((CPD * (1.0f - q(k)) + CL * q(k)) * (T(k) - T(1)) + w.LV(k) * q(k)) + w.GZ(k);
  }
}

}  // namespace ostrel::convection::detail
