// Large-scale condensation and the statistical (log-normal) cloud scheme.
#pragma once

#include <cstdint>

#include "common/column.h"

namespace ostrel::clouds {

// On every level where the humidity exceeds saturation, the part of the
// excess above a temperature-dependent threshold precipitates through a
// linearised saturation adjustment. Then, on every level, total water is
// taken as log-normally distributed, with a width found by a Newton
// iteration (double precision) such that the mean total water of the cloudy
// part matches saturation and the convective condensate; the cloud fraction
// is the part of the distribution above saturation. The precipitated water
// is finally removed from the cloud water. For every level whose iteration
// does not converge, two warning statements go to standard output and the
// level takes all-or-nothing values.
//
// NLEV      in:  number of levels N (N <= 120)
// R2        in:  specific humidity, kg/kg
// RS        in:  saturation specific humidity, kg/kg
// T2        in:  temperature, K
// P         -:   full-level pressure, mb; not read
// PH        in:  half-level pressure, mb, levels 1..N+1
// TIME_STEP in:  time step, s
// QCONDT    in:  convective condensate, kg/kg
// CLDF      out: cloud fraction, levels 1..N
// CLDQ      out: cloud water, kg/kg, levels 1..N
// LSPREC    out: large-scale precipitation of the step, mm/day
// FTADJ     out: temperature tendency of the condensation, K/s, levels 1..N
// FRADJ     out: humidity tendency of the condensation, kg/kg/s, levels 1..N
// SIGSUB    -:   level array; not read
//
// Keeps a static work array: not reentrant.
void clouds_sub_ls_40(const std::int32_t& NLEV, const Column& R2, const Column& RS,
                      const Column& T2, const Column& P, const HalfColumn& PH,
                      const float& TIME_STEP, const Column& QCONDT, Column& CLDF, Column& CLDQ,
                      float& LSPREC, Column& FTADJ, Column& FRADJ, const Column& SIGSUB);

}  // namespace ostrel::clouds
