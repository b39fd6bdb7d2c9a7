// Delta-Eddington layer solution, including the resonance where the beam's
// attenuation rate equals the diffuse eigenvalue (k mu = 1).
#include <gtest/gtest.h>

#include <cmath>

#include "radiation/shortwave/swroutines.h"

namespace ostrel::shortwave {
namespace {

struct Layer {
  double g, rho, mu, t, w;
};
struct Solution {
  double re1, re2, tr1, tr2;
};
Solution solve(const Layer& l) {
  Solution s{};
  swde(l.g, l.rho, l.mu, l.t, l.w, s.re1, s.re2, s.tr1, s.tr2);
  return s;
}

// For isotropic scattering (g = 0) with single-scattering albedo w the
// diffuse eigenvalue is k = sqrt(3 (1 - w)); a beam of cosine 1/k
// resonates. Returns the cosine next to 1/k for which 1 - (k mu)^2 is
// exactly zero in double precision, or 0 when there is none within 64 ulps.
double resonant_cosine(double w) {
  const double k = std::sqrt(3.0 * (1.0 - w));
  for (int i = 0; i <= 64; ++i) {
    for (const double dir : {0.0, 2.0}) {
      double mu = 1.0 / k;
      for (int j = 0; j < i; ++j) mu = std::nextafter(mu, dir);
      if (1.0 - (k * k) * (mu * mu) == 0.0) return mu;
    }
  }
  return 0.0;
}

TEST(Swde, ZeroThicknessTransmitsEverythingAndReflectsOnlyTheSurface) {
  for (const double rho : {0.0, 0.06, 0.7}) {
    SCOPED_TRACE(rho);
    const Solution s = solve({0.85, rho, 0.5, 0.0, 0.999});
    EXPECT_NEAR(s.re1, 0.0, 1e-14);
    EXPECT_NEAR(s.tr1, 1.0, 1e-14);
    EXPECT_NEAR(s.re2, rho, 1e-14);
    EXPECT_NEAR(s.tr2, 1.0, 1e-14);
  }
}

TEST(Swde, ResonantBeamGivesTheContinuousSolution) {
  struct Case {
    const char* name;
    double w, t, rho;
  };
  const Case cases[] = {
      {"weakly scattering over a reflector", 0.2, 2.0, 0.3},
      {"half scattering", 0.4, 1.0, 0.2},
      {"mostly scattering, thick", 0.6, 30.0, 0.06},
      {"mostly scattering, thin", 0.6, 0.01, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double mu = resonant_cosine(c.w);
    ASSERT_GT(mu, 0.0) << "no cosine with k mu = 1 exactly";
    const Solution at = solve({0.0, c.rho, mu, c.t, c.w});
    for (const double v : {at.re1, at.re2, at.tr1, at.tr2}) ASSERT_TRUE(std::isfinite(v));
    // Smooth through the resonance: the value there lies between the values
    // on either side, close by (outside the guarded band, so computed by the
    // closed form itself).
    for (const double shift : {1e-7, 1e-5}) {
      SCOPED_TRACE(shift);
      const Solution lo = solve({0.0, c.rho, mu * (1.0 - shift), c.t, c.w});
      const Solution hi = solve({0.0, c.rho, mu * (1.0 + shift), c.t, c.w});
      const double tol = 20.0 * shift;
      EXPECT_NEAR(at.re1, 0.5 * (lo.re1 + hi.re1), tol);
      EXPECT_NEAR(at.re2, 0.5 * (lo.re2 + hi.re2), tol);
      EXPECT_NEAR(at.tr1, 0.5 * (lo.tr1 + hi.tr1), tol);
      EXPECT_NEAR(at.tr2, 0.5 * (lo.tr2 + hi.tr2), tol);
    }
    // Energy: without a reflector below nothing is created.
    EXPECT_GE(at.re1, -1e-12);
    EXPECT_GE(at.tr1, 0.0);
    EXPECT_LE(at.re1 + at.tr1, 1.0 + 1e-12);
  }
}

}  // namespace
}  // namespace ostrel::shortwave
