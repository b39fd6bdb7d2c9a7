// Diagnostics of the run: per-interval sums and samples (time series and
// time-height sections, with the potential intensity), final-window sums and
// means, and the output phase that writes every result file.
//
// The time step calls these at fixed places:
//   cloud_time_sums      right after the cloud scheme and the substitution of
//                        prescribed clouds;
//   advection_time_sums  right after the vertical advection;
//   sample               every step; it takes a sample when one is due (it
//                        tests and resets the sampling counters itself);
//   window_sums          every step; it adds to the final-window sums only
//                        when the step lies in the final averaging window;
//   write_outputs        once after the loop.
// Start-up calls check_sample_capacity once the run parameters are converted,
// and zero_diagnostic_sums with the initial state.
//
// All arithmetic is single precision, in the order of the formulas in the
// source files.
#pragma once

#include <cstdint>
#include <optional>

#include "common/column.h"
#include "driver/state.h"

namespace ostrel::driver {

// One series value per sample, samples 1..MAXSAMPLE.
using SampleSeries = Arr1<float, MAXSAMPLE>;
// Two series side by side: (sample, 1..2).
using SamplePair = Arr2<float, MAXSAMPLE, 2>;
// Time-height section: element (sample j, level k).
using Section = Arr2<float, MAXSAMPLE, MAXLEV>;

// Every sum, series and section of the diagnostics.
//
// About 19 MB, almost all of it in the eight time-height sections: the one
// instance is a static object of the driver (zero at program start, as the
// model requires) and must never live on the stack. Tests allocate it on the
// heap.
struct Diagnostics {
  // --- Per-interval sums, levels 1..N; set back to 0 at each sample --------
  Column CTEMPBAR;   // cloud fraction, 1
  Column BTEMPBAR;   // parcel minus environment virtual temperature, K
  Column TTEMPBAR;   // temperature, K
  Column QTEMPBAR;   // specific humidity, g/kg
  Column RHTEMPBAR;  // relative humidity, fraction
  Column MTEMPBAR;   // updraught mass flux, kg m-2 s-1
  Column MDTEMPBAR;  // minus the penetrative downward mass flux, kg m-2 s-1
  Column MPTEMPBAR;  // minus the unsaturated-downdraught mass flux, kg m-2 s-1

  // --- Time series, element j = sample j -----------------------------------
  SampleSeries GTIME;      // days from midnight of the start day
  SampleSeries GTIMEM;     // days, nominal middle of the sample interval
  SampleSeries SWTOPTIME;  // W/m2, net shortwave flux at the top
  SampleSeries LWTOPTIME;  // W/m2, outgoing longwave flux at the top
  SamplePair RAIN_EVAP;    // mm/day: (j,1) mean precipitation of the interval,
                           //         (j,2) surface evaporation at the sample
  SamplePair SST_TS;       // deg C: (j,1) potential temperature of level 1,
                           //        (j,2) previous-level sea-surface temperature
  SamplePair TQ;           // (j,1) T2(21) - 273.0 K, (j,2) R2(21) in g/kg
  SampleSeries VPOT;       // m/s, maximum wind of the potential intensity
  SampleSeries PPOT;       // mb, minimum central pressure
  SampleSeries TOUT;       // K, outflow temperature

  // --- Time-height sections, row j written at sample j on levels 1..N -----
  Section THOV;    // K
  Section QHOV;    // g/kg
  Section RHHOV;   // per cent, clipped to -99.9..100
  Section MHOV;    // 100 x updraught mass flux
  Section MDHOV;   // 100 x (minus) penetrative mass flux
  Section MPHOV;   // 100 x (minus) unsaturated-downdraught mass flux
  Section CLDHOV;  // cloud fraction
  Section BTIME;   // parcel buoyancy, K

  // --- Final-window sums, levels 1..N; sums during the run, means after
  //     normalise_window_means ----------------------------------------------
  // Temperature budget, K/s summed, K/day as mean: (k,1) convection and
  // large-scale condensation, (k,2) radiative heating (minus the applied
  // cooling), (k,3) surface heating and the in-place adjustment of the
  // convection, (k,4) vertical advection (taken from State::FTBAR_ADV when
  // the means are formed).
  Arr2<float, MAXLEV, 4> FTBAR;
  Arr2<float, MAXLEV, 2> BUOYBAR;   // (k,1) parcel buoyancy, K, mean floored at -4
  Column RHBAR;                     // relative humidity, fraction
  Arr2<float, MAXLEV, 3> MBAR;      // mass fluxes: up, -penetrative, -downdraught (x1000 as mean)
  Arr2<float, MAXLEV, 2> MDET;      // entrainment, detrainment (x1000 as mean)
  Arr2<float, MAXLEV, 2> WATERBAR;  // (k,1) rain flux term, (k,2) downdraught humidity excess (x1000)
  Arr2<float, MAXLEV, 2> HBAR;      // moist static energy h, saturated h*, J/kg; K as mean
  Column CFRACBAR;                  // cloud fraction
  Column CLQBAR;                    // cloud water, kg/kg; g/kg as mean
  Column GZ;                        // m2/s2, geopotential of the current window step
};

// Start-up: the per-interval and final-window sums set to 0 on levels 1..N
// (the series and sections are not reset: they start at 0 with the program,
// and only samples 1..NSAMPLE are ever written).
void zero_diagnostic_sums(const State& s, Diagnostics& d);

// True when the step with the current clock lies in the final averaging
// window: CLOCK > RUN_LENGTH - AVG_PERIOD.
bool in_final_window(const Params& prm, const State& s);

// Interval sums of cloud fraction and parcel buoyancy; in the final window
// also the window sums of the condensation heating, cloud fraction and cloud
// water. Reads CLDF, CLDQ, FTADJ, T2, R2 of `s` and PARCEL_TV of the
// convection's shared block.
void cloud_time_sums(const Params& prm, const State& s, Diagnostics& d);

// Interval sums of temperature, humidity, relative humidity and the three
// convective mass fluxes, as the step stands after the vertical advection.
void advection_time_sums(const Params& prm, const State& s, Diagnostics& d);

// Takes a sample when SINCE_SAMPLE > SAMPLE_INTERVAL - 10 s: interval means
// into sample NSAMPLE + 1 of the series and sections, interval sums,
// PRECIP_SUM, SINCE_SAMPLE and STEPS_SINCE_SAMPLE back to 0, then the
// potential intensity of that sample. Does nothing when no sample is due.
void sample(const Params& prm, State& s, Diagnostics& d);

// Final-window sums of the step (NAVG gains 1). Does nothing outside the
// final averaging window.
void window_sums(const Params& prm, State& s, Diagnostics& d);

// Turns the final-window sums into means on levels 1..N, with 1/NAVG; the
// advective column FTBAR(:,4) is taken from s.FTBAR_ADV. Runs once, inside
// write_outputs; a window without any step (NAVG = 0) gives NaN means (an
// infinity where a sum is non-zero) and a buoyancy mean of -4.
void normalise_window_means(const State& s, Diagnostics& d);

// Output phase, in the working directory's `output/`: the final sounding,
// normalisation of the window sums, then every other file, in their order,
// each to its temporary; then all are moved into place together
// (StagedOutputs). Throws common::TextError when a file cannot be opened or
// written, leaving every file in output/ as it was.
void write_outputs(const Params& prm, State& s, Diagnostics& d);

// Number of samples the time loop takes with these (converted) run
// parameters, found by running the loop's own single-precision clock and
// sampling arithmetic. A run whose clock never passes RUN_LENGTH but keeps
// sampling returns UNBOUNDED_SAMPLES.
inline constexpr std::int64_t UNBOUNDED_SAMPLES = INT64_MAX;
std::int64_t samples_in_run(const Params& prm);

// Where the time loop's clock stops advancing: the clock at which adding
// the time step (converted) no longer increases it while the run has not
// ended, found by the same replay of the loop's single-precision clock; no
// value when the run ends.
std::optional<float> clock_stall(const Params& prm);

// Refuses a run that would take more samples than the series hold
// (MAXSAMPLE): throws common::TextError with a message that names params.in,
// the sample count and the capacity.
void check_sample_capacity(const Params& prm);

}  // namespace ostrel::driver
