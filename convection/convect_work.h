// Private to the convection scheme: the work profiles of `convect`, the
// levels and scalars one call hands from stage to stage, the scheme's
// constants and the stages themselves. Not for use outside convection/.
#pragma once

#include "common/column.h"

namespace ostrel::convection::detail {

// Physical constants of the scheme (single precision).
inline constexpr float CPD = 1005.7f;      // J/(kg K), dry air
inline constexpr float CPV = 1870.0f;      // J/(kg K), water vapour
inline constexpr float CL = 2500.0f;       // J/(kg K), liquid water
inline constexpr float RD = 287.04f;       // J/(kg K), dry air
inline constexpr float RV = 461.5f;        // J/(kg K), water vapour
inline constexpr float LV0 = 2.501e6f;     // J/kg, latent heat at 273.15 K
inline constexpr float LV_SLOPE = 630.0f;  // J/(kg K)
inline constexpr float T0C = 273.15f;      // K
inline constexpr float VIRT = 1.6077899f;  // gas constant ratio, vapour to dry air
inline constexpr float G_RHOW = 9800.0f;   // gravity times density of liquid water
inline constexpr float GRAV = 9.8f;        // m/s2
inline constexpr float CPV_MINUS_CPD = 864.3f;
inline constexpr float CL_MINUS_CPD = 1494.3f;
inline constexpr float DD_AREA = 0.05f;    // fractional area of the downdraught
inline constexpr float INV_CPD = 1.0f / 1005.7f;
inline constexpr float FALL_SPEED_COLD = 5.5f;  // Pa/s, rain at or below 273 K

inline float latent_heat(float t) { return LV0 - LV_SLOPE * (t - T0C); }
inline float cp_moist(float q) { return CPD * (1.0f - q) + CPV * q; }
inline float virtual_temperature(float t, float q) {
  return t * ((VIRT * q + 1.0f) - q);
}

using Table = Arr2<float, 128, MAXLEV>;

struct ConvectWork {
  // Column profiles, levels 1..NCONV+1.
  Column TH;     // K, potential temperature referred to 1000 mb
  Column TOLD;   // K, temperature before the latest dry-adjustment mix
  Column GZ;     // m2/s2, geopotential above level 1
  Column CPN;    // J/(kg K), heat capacity of moist air
  Column H;      // J/kg, static energy
  Column LV;     // J/kg, latent heat of vaporisation
  Column HM;     // J/kg, moist static energy relative to level 1's temperature
  Column TV;     // K, virtual temperature of the environment

  // Parcel and closure.
  Column CLW;    // kg/kg, condensed water of the lifted parcel
  Column EP;     // 1, precipitation efficiency
  Column SIGP;   // 1, fractional area of the updraught
  Column HP;     // J/kg, parcel static energy after precipitation
  Column LVCP;   // K, LV / CPN

  // Mass flux and mixtures.
  Column M;                  // kg m-2 s-1, updraught mass flux mixing at the level
  Arr1<int, MAXLEV> NENT;    // accepted mixtures formed at the level
  Table QENT;                // kg/kg, total water of mixture (i, j)
  Table ELIJ;                // kg/kg, condensed water of mixture (i, j)
  Table MENT;                // kg m-2 s-1, mass flux of mixture (i, j)

  // Downdraught.
  Column EVAP;   // kg/kg/s, evaporation of rain in the downdraught

  // Tendencies and condensate.
  Column QCOND;   // kg/kg, mean condensed water of the detraining mixtures
  Column NQCOND;  // count of terms in QCOND
  Column MA;      // kg m-2 s-1, updraught mass flux still to mix above the level
  Column AX;      // J/kg, buoyancy work from cloud base
  Column WA;      // m/s, updraught velocity
  Column SIGA;    // 1, fractional area of the updraught

  // Levels and scalars of one call.
  int DRY_ADJ_TOP = 0;
  int MIN_MSE_LEVEL = 0;
  int SOURCE_LEVEL = 0;
  int CLOUD_BASE_LEVEL = 0;
  int LAST_BUOYANT_LEVEL = 0;
  float LCL_PRESSURE = 0.0f;        // mb
  float PARCEL_EXCESS = 0.0f;       // K
  float TOP_LAYER_FRACTION = 0.0f;  // 1
  bool DOWNDRAUGHT = false;         // the downdraught was computed
};

// The arguments of one call, as the stages see them.
struct ConvectArgs {
  Column& T2;
  Column& R2;
  Column& RS;
  const float& SENSIBLE_FLUX;
  const float& LATENT_FLUX;
  const Column& P;
  const HalfColumn& PH;
  const int& MAXLEV;
  const int& NCONV;
  const float& TIME_STEP;
  int& CONV_STATUS;
  Column& FT;
  Column& FR;
  float& PRECIP;
  float& DD_VELOCITY;
  float& DD_TPERT;
  float& DD_QPERT;
  Column& QCONDT;
  float& CBMF;
};

// Stages, in the order `convect` runs them.

// Potential temperature, dry adiabatic adjustment from the top of the range
// downward and removal of the supersaturation it leaves near the ground
// (PRECIP holds the rain of that removal).
void dry_adjustment(const ConvectArgs& a, ConvectWork& w);

// Geopotential, heat capacity, static energy, latent heat, moist static
// energy and virtual temperature of the adjusted column.
void thermodynamic_profiles(const ConvectArgs& a, ConvectWork& w);

// Source level, early exits, condensation level, parcel excess, cloud base,
// the lifted parcel, trigger, precipitation efficiency, cloud top and the
// closure of the cloud-base mass flux. Returns false when the call ends
// here (CONV_STATUS and CBMF then hold their final values).
bool source_and_closure(const ConvectArgs& a, ConvectWork& w);

// Mass flux per level and the spectrum of mixtures.
void mixing_spectrum(const ConvectArgs& a, ConvectWork& w);

// Unsaturated downdraught and the quantities for the surface fluxes.
void downdraught(const ConvectArgs& a, ConvectWork& w);

// Tendencies, rain at the ground, CFL test, cloud-top layer, enthalpy
// correction, entrainment/detrainment, updraught area and condensate.
void tendencies(const ConvectArgs& a, ConvectWork& w);

}  // namespace ostrel::convection::detail
