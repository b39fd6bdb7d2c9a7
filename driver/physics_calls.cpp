#include "driver/physics_calls.h"

#include "convection/cvt.h"

namespace ostrel::driver {

void call_convection(const Params&, State&) {
  // convect(T2, R2, RS, SENSIBLE_FLUX, LATENT_FLUX, U, V, tracer, P, PH, 120, NCONV, 0, TIME_STEP, ...)
  // Until the convection scheme is in, no step has a cloud top.
  convection::cvt.TOP_LEVEL = MAXLEV;
}

void call_clouds(const Params&, State&) {
  // clouds_sub_ls_40(N, R2, RS, T2, P, PH, TIME_STEP, QCONDT, CLDF, CLDQ, LSPREC, FTADJ, FRADJ, SIGSUB)
}

void call_optics(const Params&, State&) {
  // optical(N, T2, PAPRS, PPLAY, CLDFRAD, CLDQRAD, CLDEMI, CLDTAU, CLDFICE, CLDCOVER, CLDPATH)
}

void call_annual_insolation(const Params&, State&) {
  // annual means of SUNDIST, RMU0, FRACT and the ocean albedo over 365 days
}

void call_solar_geometry(const Params&, State&) {
  // orbite / zenang or the daily- and annual-mean formulas, by the insolation mode
}

void call_radiation(const Params&, State&) {
  // radlwsw(SUNDIST, RMU0, FRACT, CO2_PPMV, SOLAR_CONSTANT, PAPRS, PPLAY, TS2, ALBSOL, T2, RV2, O3, CLDFRAD, ...)
}

}  // namespace ostrel::driver
