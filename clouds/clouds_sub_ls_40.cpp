#include "clouds/clouds_sub_ls_40.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/text.h"

namespace ostrel::clouds {

namespace {

// Water precipitated by the condensation on each level, kg/kg.
Column QLSP;

// Condensation (single precision).
constexpr float T_MELT = 273.15f;          // K
constexpr float NOPREC_THRESHOLD = 0.0011f;  // kg/kg, excess kept at 0 C and above
constexpr float THRESHOLD_SLOPE = -0.018181818f;  // -1/55 per degree below 0 C
constexpr float MAX_PREC_FRACTION = 0.999f;
constexpr float MIN_EXCESS = 1e-8f;        // kg/kg
constexpr float LATENT_0C = 2501000.0f;    // J/kg
constexpr float LATENT_SLOPE = 630.0f;     // J/(kg K)
constexpr float CP_DRY = 1005.7f;          // J/(kg K)
constexpr float CP_VAPOUR = 1870.0f;       // J/(kg K)
constexpr float RV = 461.5f;               // J/(kg K)
constexpr float PREC_FACTOR = 881632.625f; // 86400 x 100 / 9.8: kg/kg over 1 mb per s to mm/day

// Statistical cloud scheme (double precision).
constexpr float WATER_FLOOR_F = 1e-12f;    // kg/kg
constexpr double WATER_FLOOR = double(WATER_FLOOR_F);
constexpr double SQRT2 = double(1.4142135f);
constexpr float SQRT2_F = 1.4142135f;
constexpr double HALF_INV_SQRT2 = 0.3535533966440824;
constexpr double SQRTPI = 1.7724538755670267;
constexpr double INV_SQRTPI = 0.5641895756977537;
constexpr double TWO_INV_SQRTPI = 1.1283791513955075;
constexpr double GUESS_SUBSATURATED = double(-0.41627732f);
constexpr double CONVERGED = double(0.02f);
constexpr int MAX_EVALUATIONS = 10;

// Warning of a level whose iteration did not converge, with the values of
// its last evaluation.
void warn_no_convergence(std::int32_t k, double qt, float qcondt, double qsat, double gamma,
                         double beta, double error) {
  common::FreeStatement first;
  first.text("NO CV in CLOUDS_GNO: K,mu,qsub,qsat,n,niter: ")
      .i4(k)
      .r8(qt * 1000.0)
      .r4(qcondt * 1000.0f)
      .r8(qsat * 1000.0)
      .i4(11)
      .i4(0);
  common::FreeStatement second;
  second.text("gamma,beta,error = ").r8(gamma).r8(beta).r8(error);
  std::fputs(first.str().c_str(), stdout);
  std::fputs(second.str().c_str(), stdout);
  std::fflush(stdout);
}

// Cloud fraction and cloud water of one level from the log-normal
// distribution of total water.
void statistical_cloud(std::int32_t k, float r2, float rs, float qcondt, float& cldf,
                       float& cldq) {
  const double qt = std::max(static_cast<double>(r2), WATER_FLOOR);
  const double qsat = std::max(static_cast<double>(rs), WATER_FLOOR);
  const double gamma = std::log(qt / qsat);

  // Without convective condensate the level is all or nothing, silently.
  if (!(qcondt < WATER_FLOOR_F)) {
    const double qsub = static_cast<double>(qcondt);
    // Target ratio of the mean total water of the cloudy part to qt.
    const double beta = qsub / qt + std::exp(-std::min(gamma, 0.0));

    const float nf = (gamma + 4.0 > 0.0) ? 2.0f : 3.0f;
    const double n = static_cast<double>(nf);
    // w: minus the standard deviation of the logarithm of total water.
    double w;
    if (gamma >= 0.0) {
      w = -0.5 * static_cast<double>(SQRT2_F * nf) *
          (1.0 + std::sqrt(gamma / static_cast<double>(nf * nf) + 1.0));
    } else {
      w = GUESS_SUBSATURATED;
    }

    const double inv_beta = 1.0 / beta;
    const double exp_mgamma = std::exp(-gamma);
    double f = 0.0;
    for (int eval = 1; eval <= MAX_EVALUATIONS; ++eval) {
      const double u = gamma / (SQRT2 * w);
      const double v = HALF_INV_SQRT2 * w;
      const double z1 = v + u;
      const double z2 = u - v;
      double cf;
      double fprime = 0.0;
      if (z2 <= n) {
        cf = 1.0 - std::erf(z2);
        const double erfc1 = 1.0 - std::erf(z1);
        f = erfc1 / cf - beta;
        fprime = ((TWO_INV_SQRTPI / w) / (cf * cf)) *
                 (z2 * cf * std::exp(-(z1 * z1)) - z1 * erfc1 * std::exp(-(z2 * z2)));
      } else if (std::fabs(z1) <= n || gamma >= 0.0) {
        // Asymptotic series of 1 - erf(z2) for large z2.
        const double z2sq = z2 * z2;
        const double s = 1.0 - 0.5 / z2sq + 0.75 / (z2sq * z2sq);
        const double y = (1.0 - std::erf(z1)) * SQRTPI * std::exp(z2sq);
        cf = (INV_SQRTPI / z2) * s * std::exp(-z2sq);
        f = z2 * y * (1.0 / s) - beta;
        fprime = (2.0 / w) * z2sq * (s * exp_mgamma - z1 * y) * (1.0 / s) * (1.0 / s);
      } else if (z2 > n && std::fabs(z1) > n && gamma < 0.0) {
        cf = (INV_SQRTPI / z2) * std::exp(-(z2 * z2));
        f = 0.0;
      } else {
        // A NaN in z1, z2 or gamma fits no branch: the evaluation fails, and
        // the failure carries through to the warnings and the fallback.
        cf = std::numeric_limits<double>::quiet_NaN();
        f = cf;
      }
      if (std::fabs(inv_beta * f) < CONVERGED) {
        cldf = static_cast<float>(0.5 * cf);
        cldq = static_cast<float>(std::max(qt - qsat, 0.0) + qsub);
        return;
      }
      if (eval < MAX_EVALUATIONS) w = w - f / fprime;
    }
    warn_no_convergence(k, qt, qcondt, qsat, gamma, beta, std::fabs(inv_beta * f));
  }

  // All or nothing.
  cldq = static_cast<float>(std::max(qt - qsat, 0.0));
  cldf = cldq / std::max(cldq, WATER_FLOOR_F);
}

}  // namespace

void clouds_sub_ls_40(const std::int32_t& NLEV, const Column& R2, const Column& RS,
                      const Column& T2, const Column& /*P*/, const HalfColumn& PH,
                      const float& TIME_STEP, const Column& QCONDT, Column& CLDF, Column& CLDQ,
                      float& LSPREC, Column& FTADJ, Column& FRADJ, const Column& /*SIGSUB*/) {
  const int N = NLEV;

  // Large-scale condensation of the supersaturation.
  for (int k = 1; k <= N; ++k) {
    FTADJ(k) = 0.0f;
    FRADJ(k) = 0.0f;
    QLSP(k) = 0.0f;
  }
  float prec = 0.0f;
  const float r = 1.0f / TIME_STEP;
  for (int k = N; k >= 1; --k) {
    const float q = R2(k);
    const float qs = RS(k);
    if (!(q > qs)) continue;
    const float T = T2(k);
    const float Tc = T - T_MELT;
    // Excess kept without precipitating: falls to zero at -55 C.
    const float thr =
        (Tc >= 0.0f) ? NOPREC_THRESHOLD : (1.0f - (THRESHOLD_SLOPE * Tc)) * NOPREC_THRESHOLD;
    const float dq = q - qs;
    const float a = std::min(
        std::max((1.0f - std::max(thr, 0.0f) / std::max(dq, MIN_EXCESS)) * MAX_PREC_FRACTION,
                 0.0f),
        MAX_PREC_FRACTION);
    QLSP(k) = dq * a;

    const float L = LATENT_0C - Tc * LATENT_SLOPE;
    const float cpn = (1.0f - q) * CP_DRY + CP_VAPOUR * q;
    const float RvT = RV * T;
    const float RvT2 = T * RvT;
    // Linearised adjustment to the new saturation.
    const float Tn = (((q * a + (L / RvT - a) * qs) * L) + T * cpn) /
                     (qs * (1.0f / RvT2) * L * L + cpn);
    const float dT = Tn - T;
    const float qsn = qs * ((1.0f / RvT2) * dT * L + 1.0f);
    const float dqa = (dq * (1.0f - a) + qsn) - q;

    FRADJ(k) = r * dqa;
    FTADJ(k) = -((L * r) * dqa) / cpn;
    prec = prec - ((PH(k) - PH(k + 1)) * (PREC_FACTOR * r)) * dqa;
  }
  LSPREC = prec;

  // Statistical clouds.
  for (int k = 1; k <= N; ++k) {
    statistical_cloud(k, R2(k), RS(k), QCONDT(k), CLDF(k), CLDQ(k));
  }

  // The precipitated water leaves the cloud.
  for (int k = 1; k <= N; ++k) CLDQ(k) = CLDQ(k) - QLSP(k);
}

}  // namespace ostrel::clouds
