// The driver's model state: run parameters and the column with everything
// that passes from one process of the time step to the next. All of it lives
// in static storage of fixed capacity; nothing is allocated during a run.
// Single precision unless stated.
#pragma once

#include <cstdint>

#include "common/column.h"

namespace ostrel::driver {

// Run parameters from params.in, after unit conversion and switch
// normalisation.
struct Params {
  char RESTART = 'n';      // 'y'/'Y': initial sounding from output/sounding.out
  char RADINT = 'n';       // 'y' interactive, 'n' prescribed cooling, other: none
  char ICLDS = 'y';        // 'n'/'N': prescribed clouds from output/profile.out
  char TSINT = 'n';        // 'y': interactive sea-surface temperature
  float SOLAR_CONSTANT = 0.0f;  // W/m2
  float RLAT = 0.0f;            // degrees
  std::int32_t START_MONTH = 1;
  std::int32_t START_DAY = 1;
  float START_HOUR = 0.0f;      // h
  char TDEP = 'n';         // 'y': the sun follows the clock
  char DDEP = 'n';         // 'y': the day of the year advances with the clock
  char DARAD = 'n';        // 'y' (lower case only): daily-mean insolation
  char ANRAD = 'n';        // 'y': annual-mean insolation
  char CALB = 'y';         // 'n': fixed surface albedo
  float FIXED_ALBEDO = 0.0f;
  float CO2_PPMV = 0.0f;
  float MIXED_LAYER_DEPTH = 0.0f;  // m
  float SURF_WIND = 0.0f;          // m/s
  char VCUBE = 'n';        // 'y'/'Y': cubic vertical-velocity profile
  float OMEGA_PERIOD = 0.0f;       // s after conversion
  float OMEGA_PEAK = 0.0f;         // mb/s after conversion
  float OMEGA_TOP_PRESSURE = 0.0f; // mb
  float OMEGA_PEAK_PRESSURE = 0.0f;// mb
  float STEP_TOP_PRESSURE = 0.0f;  // mb
  float TIME_STEP = 0.0f;          // s after conversion
  float RUN_LENGTH = 0.0f;         // s after conversion
  float AVG_PERIOD = 0.0f;         // s after conversion
  float RAD_INTERVAL = 0.0f;       // s after conversion
  float SAMPLE_INTERVAL = 0.0f;    // s after conversion

  // Derived at start-up.
  bool RADINT_ON = false;
  float OMEGA_FREQ = 0.0f;         // rad/s
  std::int32_t DAY_OF_YEAR = 1;
};

// The column and the values carried through and between time steps.
struct State {
  int N = 0;        // levels of the sounding (NLEV)
  int NCONV = 0;    // N - 5, levels given to the convection

  // Prognostic and prescribed column.
  Column T1, T2;    // K
  Column R1, R2;    // kg/kg
  float TS1 = 0.0f, TS2 = 0.0f;  // K
  Column P;         // mb, full levels
  HalfColumn PH;    // mb, half levels; PH(k) is the lower boundary of level k
  Column OMEGA;     // mb/s, unmodulated
  Column O3;        // 1, ozone mixing ratio
  Column RCOOL;     // K/s, radiative cooling applied in the step (positive = cooling)
  Column CLDFB, CLDQB;  // prescribed cloud fraction and water
  float CBMF = 0.0f;    // kg m-2 s-1, cloud-base mass flux

  // Work arrays of a step.
  Column FTNET, FRNET;  // K/s, kg/kg/s
  Column TTEMP, RTEMP;
  Column RS;            // kg/kg, saturation humidity
  Column FT, FR;        // convective tendencies
  Column QCONDT;        // convective condensate
  Column CLDF, CLDQ;
  Column FTADJ, FRADJ;
  HalfColumn PAPRS;     // Pa
  Column PPLAY;         // Pa
  Column CLDFRAD, CLDQRAD, CLDEMI, CLDTAU;
  Column RV2;
  Column RCOTU;

  // Arguments of the physics calls whose values no result of the model
  // depends on: the wind and tracer profiles of the convection and their
  // tendencies, the two column sums it returns, the level array the cloud
  // scheme does not read, the cloud-optics totals and the clear-sky and
  // unused results of the radiation.
  Column U_WIND, V_WIND, TRACER;          // m/s, m/s, 1
  Column U_TEND, V_TEND, TRACER_TEND;     // m/s2, m/s2, 1/s
  float CONV_SUM1 = 0.0f, CONV_SUM2 = 0.0f;
  Column SIGSUB;
  Column CLDFICE;                         // 1, ice fraction of the cloud water
  float CLDCOVER = 0.0f;                  // 1, total cloud cover
  float CLDPATH = 0.0f;                   // kg m-2, column cloud water path
  Column HEAT0, COOL0;                    // K/day, clear-sky rates
  float RADSOL = 0.0f, ALBPLA = 0.0f;
  float TOPSW0 = 0.0f, TOPLW0 = 0.0f, SOLSW0 = 0.0f, SOLLW0 = 0.0f;  // W/m2

  // Results of the last radiation call (zero before the first call).
  Column HEAT, COOL;    // K/day, levels 1..46
  float TOPSW = 0.0f, TOPLW = 0.0f, SOLSW = 0.0f, SOLLW = 0.0f;  // W/m2
  Column RCOTN;         // K/s
  float SUNDIST = 0.0f, RMU0 = 0.0f, FRACT = 0.0f, ALBSOL = 0.0f;

  // Solar geometry of a radiation step: longitude of the Sun (degrees) and
  // the column's longitude (degrees, 0 at every radiation step). The annual
  // means are computed once at start-up when annual-mean insolation is
  // selected.
  float SUNLON = 0.0f, RLON = 0.0f;
  float ANNUAL_SUNDIST = 0.0f, ANNUAL_RMU0 = 0.0f, ANNUAL_FRACT = 0.0f, ANNUAL_ALBEDO = 0.0f;

  // Clock and counters.
  float CLOCK = 0.0f;   // s from midnight of the start day
  std::int32_t STEP = 0;
  float SINCE_RAD = 0.0f;
  float SINCE_SAMPLE = 0.0f;
  std::int32_t STEPS_SINCE_SAMPLE = 0;
  std::int32_t NSAMPLE = 0, NAVG = 0, NRAD = 0;
  float TOPLW_SUM = 0.0f, SOLRAD_SUM = 0.0f;
  float PRECIP = 0.0f, LSPREC = 0.0f, PRECIP_SUM = 0.0f;
  float SENSIBLE_FLUX = 0.0f, LATENT_FLUX = 0.0f;
  float DD_VELOCITY = 0.0f, DD_TPERT = 0.0f, DD_QPERT = 0.0f;
  std::int32_t CONV_STATUS = 0;

  // Near-surface values of the step.
  float QSAT_SURF = 0.0f;
  float THETA1 = 0.0f;
  float GUST_WIND = 0.0f;
  float RHO_SURF = 0.0f;
  float T_EXCHANGE = 0.0f, Q_EXCHANGE = 0.0f;
  float DT_SURF = 0.0f, DQ_SURF = 0.0f;
  float SST_TENDENCY = 0.0f;

  // Sum over the advection's own final window of the advective temperature
  // tendency (K/s); turned into its K/day mean with the other window sums.
  Column FTBAR_ADV;
};

}  // namespace ostrel::driver
