#include "convection/convect.h"

#include "convection/convect_work.h"
#include "convection/cvt.h"

namespace ostrel::convection {

namespace {

// Work profiles of the scheme; rebuilt by every call on the levels it uses.
detail::ConvectWork work;

// Entry: clear the outputs and set the environmental copies in `cvt`.
void clear_outputs(const detail::ConvectArgs& a, detail::ConvectWork& w,
                   Column& FU, Column& FV, float& COLUMN_SUM_1,
                   float& COLUMN_SUM_2) {
  for (int k = 1; k <= MAXLEV; ++k) {
    a.FT(k) = 0.0f;
    a.FR(k) = 0.0f;
    a.QCONDT(k) = 0.0f;
    w.QCOND(k) = 0.0f;
    w.NQCOND(k) = 0.0f;
    FU(k) = 0.0f;
    FV(k) = 0.0f;
  }
  for (int k = 1; k <= MAXLEV; ++k) {
    cvt.UP_MASS_FLUX(k) = 0.0f;
    cvt.PEN_MASS_FLUX(k) = 0.0f;
    cvt.ENTR_RATE(k) = 0.0f;
    cvt.DETR_RATE(k) = 0.0f;
    cvt.RAIN_WATER(k) = 0.0f;
  }
  // Values before the dry adjustment; PARCEL_T, FALL_SPEED and MIX_FRACTION
  // keep what earlier calls left in them.
  for (int k = 1; k <= MAXLEV; ++k) {
    cvt.DD_Q(k) = a.R2(k);
    cvt.DD_MASS_FLUX(k) = 0.0f;
    cvt.PARCEL_TV(k) = detail::virtual_temperature(a.T2(k), a.R2(k));
  }
  a.DD_VELOCITY = 0.0f;
  a.DD_TPERT = 0.0f;
  a.DD_QPERT = 0.0f;
  COLUMN_SUM_1 = 0.0f;
  COLUMN_SUM_2 = 0.0f;
  cvt.TOP_LEVEL = MAXLEV;
  w.DRY_ADJ_TOP = 0;
  w.DOWNDRAUGHT = false;
}

}  // namespace

void convect(Column& T2, Column& R2, Column& RS,
             const float& SENSIBLE_FLUX, const float& LATENT_FLUX,
             [[maybe_unused]] Column& U, [[maybe_unused]] Column& V,
             [[maybe_unused]] const Column& TRACER,
             const Column& P, const HalfColumn& PH,
             const int& MAXLEV, const int& NCONV,
             [[maybe_unused]] const int& NTRACER,
             const float& TIME_STEP, int& CONV_STATUS,
             Column& FT, Column& FR, Column& FU, Column& FV,
             [[maybe_unused]] Column& FTRACER,
             float& PRECIP, float& DD_VELOCITY, float& DD_TPERT, float& DD_QPERT,
             Column& QCONDT, float& CBMF,
             float& COLUMN_SUM_1, float& COLUMN_SUM_2) {
  const detail::ConvectArgs a{T2, R2, RS, SENSIBLE_FLUX, LATENT_FLUX, P, PH,
                              MAXLEV, NCONV, TIME_STEP, CONV_STATUS, FT, FR,
                              PRECIP, DD_VELOCITY, DD_TPERT, DD_QPERT, QCONDT,
                              CBMF};
  clear_outputs(a, work, FU, FV, COLUMN_SUM_1, COLUMN_SUM_2);
  detail::dry_adjustment(a, work);
  detail::thermodynamic_profiles(a, work);
  if (!detail::source_and_closure(a, work)) return;
  detail::mixing_spectrum(a, work);
  detail::downdraught(a, work);
  detail::tendencies(a, work);
}

}  // namespace ostrel::convection
