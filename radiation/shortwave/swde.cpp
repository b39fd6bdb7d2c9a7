// Delta-Eddington reflectance and transmittance of a homogeneous layer.
#include <algorithm>
#include <cmath>

#include "radiation/shortwave/swroutines.h"

namespace ostrel::shortwave {

namespace {

constexpr double TWO_THIRDS = static_cast<double>(0.6666667f);
constexpr double EXP_CAP = 200.0;  // cap on the exponent arguments

// Resonance guard. The closed-form solution divides by 1 - (k mu)^2: where
// the beam's attenuation rate 1/mu equals the diffuse eigenvalue k, the
// particular and homogeneous solutions coincide and the true solution takes
// the form t exp(-t/mu). Reflectance and transmittance are smooth through
// this resonance; only the closed form breaks down, through cancelling terms
// of order 1/(1 - (k mu)^2), and at k mu = 1 exactly it gives no number at
// all. Within RESONANCE_BAND of it the beam's cosine is therefore taken a
// relative RESONANCE_BAND larger, which moves 1 - (k mu)^2 to between -3
// and -1 times RESONANCE_BAND and changes reflectance and transmittance by a
// relative amount of the same order: far below the accuracy of the
// two-stream approximation, and about the rounding error the closed form
// has that close to the resonance anyway. Outside the band nothing changes.
constexpr double RESONANCE_BAND = 1.0e-8;

// One solution for the reflectance rho of the surface below.
void solve(double rho, double mu, double rmu, double p, double alpha, double beta, double E0, double Ep,
           double Em, double& refl, double& tran) {
  const double ap = 1.0 + TWO_THIRDS * p;
  const double am = 1.0 - TWO_THIRDS * p;
  const double D = ap * Ep * (ap - rho * am) - am * Em * (am - rho * ap);
  const double S = (alpha - TWO_THIRDS * beta) * E0 - rho * E0 * (alpha + TWO_THIRDS * beta - mu);
  const double A = (Ep * (ap - rho * am) * (alpha + TWO_THIRDS * beta) - am * S) / D;
  const double B = (ap * S - Em * (am - rho * ap) * (alpha + TWO_THIRDS * beta)) / D;
  refl = (A + B - alpha - TWO_THIRDS * (p * (A - B) - beta)) * rmu;
  tran = E0 + (A * Em + B * Ep - alpha * E0 + TWO_THIRDS * (p * (A * Em - B * Ep) - beta * E0)) * rmu;
}

}  // namespace

void swde(const double& ZGG, const double& ZREF, const double& ZRMUZ, const double& ZTO1, const double& ZW,
          double& ZRE1, double& ZRE2, double& ZTR1, double& ZTR2) {
  const double g = ZGG;
  const double w = ZW;
  const double t = ZTO1;

  // Delta scaling: the forward-scattered fraction g^2 of the scattered
  // light is counted as transmitted.
  const double gs = g / (1.0 + g);
  const double ts = (1.0 - w * (g * g)) * t;
  const double ws = (1.0 - g * g) * w / (1.0 - w * (g * g));

  const double k = std::sqrt(3.0 * (1.0 - ws) * (1.0 - ws * gs));
  const double p = k / (1.0 - ws * gs);

  double mu = ZRMUZ;
  if (std::abs(1.0 - (k * k) * (mu * mu)) < RESONANCE_BAND) mu = mu * (1.0 + RESONANCE_BAND);
  const double rmu = 1.0 / mu;

  const double X = 1.0 / (4.0 * (1.0 - (k * k) * (mu * mu)));
  const double alpha = 3.0 * ws * (mu * mu) * (1.0 + gs * (1.0 - ws)) * X;
  const double beta = 3.0 * ws * mu * (1.0 + 3.0 * gs * (mu * mu) * (1.0 - ws)) * X;

  const double E0 = std::exp(-std::min(ts / mu, EXP_CAP));
  const double Ep = std::exp(std::min(k * ts, EXP_CAP));
  const double Em = 1.0 / Ep;

  solve(0.0, mu, rmu, p, alpha, beta, E0, Ep, Em, ZRE1, ZTR1);
  solve(ZREF, mu, rmu, p, alpha, beta, E0, Ep, Em, ZRE2, ZTR2);
}

}  // namespace ostrel::shortwave
