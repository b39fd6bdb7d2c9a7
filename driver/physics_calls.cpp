#include "driver/physics_calls.h"

#include "clouds/clouds_sub_ls_40.h"
#include "clouds/optical.h"
#include "convection/convect.h"
#include "radiation/insolation.h"
#include "radiation/radlwsw.h"

namespace ostrel::driver {

namespace {
constexpr int kNoTracers = 0;
}  // namespace

void call_convection(const Params& prm, State& s) {
  convection::convect(s.T2, s.R2, s.RS, s.SENSIBLE_FLUX, s.LATENT_FLUX, s.U_WIND, s.V_WIND, s.TRACER, s.P,
                      s.PH, MAXLEV, s.NCONV, kNoTracers, prm.TIME_STEP, s.CONV_STATUS, s.FT, s.FR, s.U_TEND,
                      s.V_TEND, s.TRACER_TEND, s.PRECIP, s.DD_VELOCITY, s.DD_TPERT, s.DD_QPERT, s.QCONDT,
                      s.CBMF, s.CONV_SUM1, s.CONV_SUM2);
}

void call_clouds(const Params& prm, State& s) {
  clouds::clouds_sub_ls_40(s.N, s.R2, s.RS, s.T2, s.P, s.PH, prm.TIME_STEP, s.QCONDT, s.CLDF, s.CLDQ,
                           s.LSPREC, s.FTADJ, s.FRADJ, s.SIGSUB);
}

void call_optics(const Params&, State& s) {
  clouds::optical(s.N, s.T2, s.PAPRS, s.PPLAY, s.CLDFRAD, s.CLDQRAD, s.CLDEMI, s.CLDTAU, s.CLDFICE,
                  s.CLDCOVER, s.CLDPATH);
}

void call_annual_insolation(const Params& prm, State& s) {
  radiation::annual_insolation(prm.RLAT, s.ANNUAL_SUNDIST, s.ANNUAL_RMU0, s.ANNUAL_FRACT, s.ANNUAL_ALBEDO);
}

void call_solar_geometry(const Params& prm, State& s) {
  radiation::radiation_step_insolation(prm.ANRAD, prm.DARAD, prm.TDEP, prm.DDEP, prm.CALB, prm.RLAT,
                                       prm.START_HOUR, prm.RAD_INTERVAL, prm.FIXED_ALBEDO,
                                       prm.DAY_OF_YEAR, s.CLOCK, s.ANNUAL_SUNDIST, s.ANNUAL_RMU0,
                                       s.ANNUAL_FRACT, s.ANNUAL_ALBEDO, s.SUNLON, s.SUNDIST, s.RMU0,
                                       s.FRACT, s.ALBSOL);
}

void call_radiation(const Params& prm, State& s) {
  radiation::radlwsw(s.SUNDIST, s.RMU0, s.FRACT, prm.CO2_PPMV, prm.SOLAR_CONSTANT, s.PAPRS, s.PPLAY, s.TS2,
                     s.ALBSOL, s.T2, s.RV2, s.O3, s.CLDFRAD, s.CLDEMI, s.CLDTAU, s.HEAT, s.HEAT0, s.COOL,
                     s.COOL0, s.RADSOL, s.ALBPLA, s.TOPSW, s.TOPLW, s.SOLSW, s.SOLLW, s.TOPSW0, s.TOPLW0,
                     s.SOLSW0, s.SOLLW0);
}

}  // namespace ostrel::driver
