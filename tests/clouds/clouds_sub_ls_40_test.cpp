#include "clouds/clouds_sub_ls_40.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ostrel::Column;
using ostrel::HalfColumn;
using ostrel::clouds::clouds_sub_ls_40;

constexpr float kTimeStep = 600.0f;  // s
constexpr double kSqrt2 = 1.4142135623730951;

// One level of input.
struct Level {
  float T;       // K
  float q;       // kg/kg
  float qs;      // kg/kg
  float qcondt;  // kg/kg
};

struct Result {
  Column CLDF, CLDQ, FTADJ, FRADJ;
  float LSPREC = -1.0f;
  HalfColumn PH;
  std::string out;  // standard output of the call
};

// Runs the scheme on a column built from `levels` (bottom first), half
// levels 10 mb apart from 1000 mb upward (or as given).
Result run(const std::vector<Level>& levels, const std::vector<float>& ph = {}) {
  Column R2, RS, T2, P, QCONDT, SIGSUB;
  Result r;
  const int n = static_cast<int>(levels.size());
  for (int k = 1; k <= n; ++k) {
    const Level& l = levels[static_cast<std::size_t>(k - 1)];
    T2(k) = l.T;
    R2(k) = l.q;
    RS(k) = l.qs;
    QCONDT(k) = l.qcondt;
  }
  for (int k = 1; k <= n + 1; ++k) {
    r.PH(k) = ph.empty() ? 1000.0f - 10.0f * static_cast<float>(k - 1)
                         : ph[static_cast<std::size_t>(k - 1)];
  }
  // Sentinels above the column must survive.
  r.CLDF.fill(-7.0f);
  r.CLDQ.fill(-7.0f);
  r.FTADJ.fill(-7.0f);
  r.FRADJ.fill(-7.0f);
  const std::int32_t nlev = n;
  ::testing::internal::CaptureStdout();
  clouds_sub_ls_40(nlev, R2, RS, T2, P, r.PH, kTimeStep, QCONDT, r.CLDF, r.CLDQ, r.LSPREC,
                   r.FTADJ, r.FRADJ, SIGSUB);
  r.out = ::testing::internal::GetCapturedStdout();
  for (int k = n + 1; k <= ostrel::MAXLEV; ++k) {
    EXPECT_EQ(r.CLDF(k), -7.0f);
    EXPECT_EQ(r.CLDQ(k), -7.0f);
    EXPECT_EQ(r.FTADJ(k), -7.0f);
    EXPECT_EQ(r.FRADJ(k), -7.0f);
  }
  return r;
}

// Saturation specific humidity over water (Bolton 1980), kg/kg.
float qsat(float T, float p_mb) {
  const double tc = T - 273.15;
  const double e = 6.112 * std::exp(17.67 * tc / (tc + 243.5));
  return static_cast<float>(0.622 * e / (p_mb - 0.378 * e));
}

// Excess of total water over saturation as the scheme sees it, kg/kg.
double excess(const Level& l) {
  return std::fmax(std::fmax(double(l.q), 1e-12) - std::fmax(double(l.qs), 1e-12), 0.0);
}

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) v.push_back(line);
  return v;
}

const std::string kWarning1 = " NO CV in CLOUDS_GNO: K,mu,qsub,qsat,n,niter: ";
const std::string kWarning2 = " gamma,beta,error = ";

// Levels named by the non-convergence warnings of a call.
std::set<int> unconverged_levels(const std::string& out) {
  std::set<int> ks;
  for (const std::string& line : lines(out)) {
    if (line.rfind(kWarning1, 0) == 0) ks.insert(std::stoi(line.substr(kWarning1.size())));
  }
  return ks;
}

// Log-normal total water with mean qt and logarithmic standard deviation
// sigma: the part above qsat (cloud fraction) and the share of qt it holds.
double cloudy_part(double gamma, double sigma) {
  return 0.5 * std::erfc((0.5 * sigma * sigma - gamma) / (kSqrt2 * sigma));
}
double cloudy_share(double gamma, double sigma) {
  return 0.5 * std::erfc((-0.5 * sigma * sigma - gamma) / (kSqrt2 * sigma));
}

// Relative mismatch between the cloudy-part mean of a distribution whose
// cloud fraction is `cldf` and the target ratio beta: every width giving
// that fraction is found by scanning and bisection, the best one counts.
// Below saturation the fraction has a maximum over the widths; a fraction
// at that maximum (to rounding) is matched there.
double target_mismatch(double gamma, double beta, double cldf) {
  double best = std::numeric_limits<double>::infinity();
  auto g = [&](double s) { return cloudy_part(gamma, s) - cldf; };
  auto mismatch = [&](double s) {
    return std::fabs(cloudy_share(gamma, s) / cloudy_part(gamma, s) / beta - 1.0);
  };
  double s0 = 1e-3;
  for (int i = 1; i <= 4000; ++i) {
    const double s1 = 1e-3 * std::pow(1e5, i / 4000.0);
    if (std::fabs(g(s1)) <= 1e-5 * cldf) best = std::fmin(best, mismatch(s1));
    if ((g(s0) < 0) != (g(s1) < 0)) {
      double lo = s0, hi = s1;
      for (int it = 0; it < 100; ++it) {
        const double mid = 0.5 * (lo + hi);
        if ((g(lo) < 0) == (g(mid) < 0)) lo = mid; else hi = mid;
      }
      best = std::fmin(best, mismatch(0.5 * (lo + hi)));
    }
    s0 = s1;
  }
  return best;
}

TEST(CloudsSubLs40, NothingAboveSaturation) {
  const std::vector<Level> col = {
      {300.0f, 0.015f, 0.020f, 0.0f},
      {290.0f, 0.010f, 0.010f, 0.0f},  // exactly saturated
      {250.0f, 0.0005f, 0.0008f, 0.0f},
  };
  const Result r = run(col);
  EXPECT_EQ(r.LSPREC, 0.0f);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(r.FTADJ(k), 0.0f) << k;
    EXPECT_EQ(r.FRADJ(k), 0.0f) << k;
    EXPECT_EQ(r.CLDF(k), 0.0f) << k;
    EXPECT_EQ(r.CLDQ(k), 0.0f) << k;
  }
  EXPECT_EQ(r.out, "");
}

// The precipitating part of an excess: nothing up to the threshold (1.1 g/kg
// at 0 C and above, falling to zero at -55 C), then a growing share, never
// more than 99.9 %. Without convective condensate the cloud water is the
// excess less the precipitated water.
TEST(CloudsSubLs40, PrecipitatingPartOfTheExcess) {
  struct Case {
    const char* what;
    float T;
    float dq;     // excess, kg/kg
    double qlsp;  // precipitated water, kg/kg
  };
  const Case cases[] = {
      {"10 C, 1.0 g/kg", 283.15f, 1.0e-3f, 0.0},
      {"10 C, 2.2 g/kg", 283.15f, 2.2e-3f, 2.2e-3 * 0.4995},
      {"-20 C, 1.4 g/kg", 253.15f, 1.4e-3f, 1.4e-3 * (1 - 0.0007 / 0.0014) * 0.999},
      {"-60 C, 0.5 g/kg", 213.15f, 0.5e-3f, 0.5e-3 * 0.999},
      {"-60 C, 1e-6", 213.15f, 1.0e-6f, 1.0e-6 * 0.999},
  };
  for (const Case& c : cases) {
    const float qs = 0.6f * qsat(c.T, 800.0f);
    const Level l{c.T, qs + c.dq, qs, 0.0f};
    const Result r = run({l});
    const double qlsp = excess(l) - r.CLDQ(1);
    EXPECT_NEAR(qlsp, c.qlsp, 2e-3 * c.dq + 1e-12) << c.what;
    EXPECT_EQ(r.CLDF(1), 1.0f) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    if (c.qlsp == 0.0) {
      // No tendency and no rain, to the rounding of the adjustment formula.
      EXPECT_NEAR(r.FRADJ(1) * kTimeStep, 0.0f, 5e-5f * c.dq) << c.what;
      EXPECT_NEAR(r.FTADJ(1) * kTimeStep, 0.0f, 1e-4f) << c.what;
      EXPECT_NEAR(r.LSPREC, 0.0f, 1e-3f) << c.what;
    } else {
      EXPECT_LT(r.FRADJ(1), 0.0f) << c.what;
      EXPECT_GT(r.FTADJ(1), 0.0f) << c.what;
      EXPECT_GT(r.LSPREC, 0.0f) << c.what;
    }
  }
}

// The linearised adjustment: the level warms by the latent heat of what
// condenses, ends close to its new saturation plus the excess it keeps, and
// the surface receives the water the column loses.
TEST(CloudsSubLs40, AdjustmentConservesEnergyAndWater) {
  struct Case {
    float T, p, rh;
  };
  const Case cases[] = {{300.0f, 950.0f, 1.1f}, {283.15f, 800.0f, 1.3f}, {240.0f, 400.0f, 1.5f},
                        {205.0f, 200.0f, 2.0f}};
  for (const Case& c : cases) {
    const float qs = qsat(c.T, c.p);
    const Level l{c.T, c.rh * qs, qs, 0.0f};
    const std::vector<float> ph = {c.p + 25.0f, c.p - 25.0f};
    const Result r = run({l}, ph);
    const double dt = kTimeStep;
    const double tc = c.T - 273.15;
    const double L = 2501000.0 - 630.0 * tc;
    const double cpn = (1 - l.q) * 1005.7 + 1870.0 * l.q;
    // Energy: the moist enthalpy does not change.
    EXPECT_NEAR(cpn * r.FTADJ(1) + L * r.FRADJ(1), 0.0, 1e-6 * L * std::fabs(r.FRADJ(1)));
    // Water: the humidity the level loses falls to the surface (mm/day).
    const double rain = -r.FRADJ(1) * 50.0 * 100.0 / 9.8 * 86400.0;
    EXPECT_NEAR(r.LSPREC, rain, 1e-5 * rain);
    // The new state keeps the non-precipitating excess above the new
    // saturation (to the accuracy of the linearisation).
    const double t_new = c.T + r.FTADJ(1) * dt;
    const double q_new = l.q + r.FRADJ(1) * dt;
    const double kept = r.CLDQ(1);  // the excess less what precipitated
    EXPECT_NEAR(q_new - qsat(static_cast<float>(t_new), c.p), kept,
                0.03 * (l.q - qs)) << c.T;
  }
}

// Without convective condensate a level is all cloud or none, and writes no
// message.
TEST(CloudsSubLs40, NoCondensateGivesAllOrNothing) {
  struct Case {
    const char* what;
    Level l;
    float cldf;
    double cldq;
  };
  const Case cases[] = {
      {"subsaturated", {290.0f, 0.008f, 0.012f, 0.0f}, 0.0f, 0.0},
      {"saturated", {290.0f, 0.012f, 0.012f, 0.0f}, 0.0f, 0.0},
      {"excess 1e-7", {290.0f, 0.0120001f, 0.012f, 0.0f}, 1.0f, double(0.0120001f) - double(0.012f)},
      {"excess 5e-13", {290.0f, 1.5e-12f, 1.0e-12f, 0.0f}, 0.5f, double(1.5e-12f) - double(1.0e-12f)},
      {"condensate below 1e-12", {290.0f, 0.008f, 0.012f, 0.9e-12f}, 0.0f, 0.0},
  };
  for (const Case& c : cases) {
    const Result r = run({c.l});
    EXPECT_NEAR(r.CLDF(1), c.cldf, 1e-6f) << c.what;
    EXPECT_NEAR(r.CLDQ(1), c.cldq, 1e-6 * c.cldq) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

// A subsaturated level with convective condensate: the width converges, the
// cloud is partial, holds exactly the condensate and matches its target.
TEST(CloudsSubLs40, SubsaturatedLevelWithCondensateConverges) {
  const Level cases[] = {
      {290.0f, 0.008f, 0.010f, 0.0005f},
      {290.0f, 0.0099f, 0.010f, 1.0e-5f},
      {250.0f, 0.0003f, 0.0006f, 0.0002f},
      {220.0f, 2.0e-5f, 2.5e-5f, 1.0e-6f},
  };
  for (const Level& l : cases) {
    const Result r = run({l});
    EXPECT_GT(r.CLDF(1), 0.0f) << l.q;
    EXPECT_LT(r.CLDF(1), 1.0f) << l.q;
    EXPECT_EQ(r.CLDQ(1), l.qcondt) << l.q;
    EXPECT_EQ(r.out, "") << l.q;
    const double gamma = std::log(double(l.q) / double(l.qs));
    const double beta = (double(l.qs) + double(l.qcondt)) / double(l.q);
    EXPECT_LT(target_mismatch(gamma, beta, r.CLDF(1)), 0.02) << l.q;
  }
}

// Far below saturation with a little condensate the first guess already
// lies in the far tail of the distribution: the level converges at once with
// a tiny cloud fraction, the leading term of the tail of the error function.
TEST(CloudsSubLs40, FarTailConvergesAtOnce) {
  const float qs = 0.010f;
  const Level l{280.0f, static_cast<float>(qs * std::exp(-2.0)), qs, 1.0e-4f};
  const Result r = run({l});
  const double gamma = std::log(double(l.q) / double(l.qs));
  const double w = double(-0.41627732f);
  const double z2 = gamma / (double(1.4142135f) * w) - 0.3535533966440824 * w;
  ASSERT_GT(z2, 2.0);
  const double tail = 0.5 * std::erfc(z2);
  EXPECT_NEAR(r.CLDF(1), tail, 0.05 * tail);
  EXPECT_GT(r.CLDF(1), 0.0f);
  EXPECT_EQ(r.CLDQ(1), l.qcondt);
  EXPECT_EQ(r.out, "");
}

// A level whose width does not converge in ten evaluations: two warning
// statements (five lines) and the all-or-nothing cloud.
TEST(CloudsSubLs40, UnconvergedLevelWarnsAndFallsBack) {
  struct Case {
    const char* what;
    float qcondt;
  };
  const Case cases[] = {
      {"condensate a hundred times the water", 1.0f},
      {"condensate not a number", std::numeric_limits<float>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    const Level ok{290.0f, 0.008f, 0.010f, 0.0005f};
    const Level bad{290.0f, 0.010f, 0.005f, c.qcondt};
    const Result r = run({ok, bad, ok});
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 5u) << c.what << "\n" << r.out;
    const std::size_t widths[] = {58, 75, 12, 68, 24};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(out[i].size(), widths[i]) << c.what << " " << i;
    ASSERT_EQ(out[0].rfind(kWarning1, 0), 0u) << out[0];
    ASSERT_EQ(out[3].rfind(kWarning2, 0), 0u) << out[3];
    EXPECT_EQ(std::stoi(out[0].substr(kWarning1.size())), 2);

    // The values, read back.
    std::istringstream v(out[1] + " " + out[2]);
    std::string mu_s, qsub_s, qsat_s;
    int n = 0, niter = -1;
    v >> mu_s >> qsub_s >> qsat_s >> n >> niter;
    EXPECT_DOUBLE_EQ(std::stod(mu_s), double(0.010f) * 1000.0) << c.what;
    EXPECT_DOUBLE_EQ(std::stod(qsat_s), double(0.005f) * 1000.0) << c.what;
    if (std::isfinite(c.qcondt)) {
      EXPECT_FLOAT_EQ(std::stof(qsub_s), c.qcondt * 1000.0f);
    }
    EXPECT_EQ(n, 11);
    EXPECT_EQ(niter, 0);
    std::istringstream g(out[3].substr(kWarning2.size()) + " " + out[4]);
    std::string gamma_s, beta_s, error_s;
    g >> gamma_s >> beta_s >> error_s;
    EXPECT_NEAR(std::stod(gamma_s), std::log(double(0.010f) / double(0.005f)), 1e-14);
    if (std::isfinite(c.qcondt)) {
      EXPECT_NEAR(std::stod(beta_s), double(c.qcondt) / double(0.010f) + 1.0, 1e-12);
      EXPECT_GE(std::stod(error_s), 0.02);
    }

    // All or nothing: full cover, the excess less what precipitated.
    EXPECT_EQ(r.CLDF(2), 1.0f);
    EXPECT_GT(r.CLDQ(2), 0.0f);
    EXPECT_LT(r.CLDQ(2), 0.005f);
    // The neighbours are untouched by the failure.
    EXPECT_EQ(r.CLDQ(1), 0.0005f);
    EXPECT_EQ(r.CLDQ(3), 0.0005f);
  }
}

// Many random but physical columns: fractions in [0, 1], cloud water never
// negative, rain never negative, and every converged partial cloud matches
// its target ratio.
TEST(CloudsSubLs40, RandomColumnsStayPhysical) {
  std::mt19937 rng(20261212);
  std::uniform_real_distribution<float> uni(0.0f, 1.0f);
  constexpr int kLevels = 60;
  int checked = 0;
  for (int column = 0; column < 200; ++column) {
    std::vector<Level> col;
    std::vector<float> ph;
    const float t_surf = 285.0f + 20.0f * uni(rng);
    for (int k = 1; k <= kLevels + 1; ++k) ph.push_back(1010.0f - 15.0f * static_cast<float>(k - 1));
    for (int k = 1; k <= kLevels; ++k) {
      const float p = 0.5f * (ph[static_cast<std::size_t>(k - 1)] + ph[static_cast<std::size_t>(k)]);
      const float T = std::fmax(t_surf * std::pow(p / 1000.0f, 0.19f), 195.0f);
      const float qs = qsat(T, p);
      const float rh = 0.2f + 1.1f * uni(rng);
      const float qcondt =
          uni(rng) < 0.3f ? 0.0f : std::pow(10.0f, -7.0f + 4.0f * uni(rng));
      col.push_back({T, rh * qs, qs, qcondt});
    }
    const Result r = run(col, ph);
    const std::set<int> failed = unconverged_levels(r.out);
    EXPECT_GE(r.LSPREC, 0.0f);
    for (int k = 1; k <= kLevels; ++k) {
      const Level& l = col[static_cast<std::size_t>(k - 1)];
      ASSERT_TRUE(std::isfinite(r.CLDF(k)) && std::isfinite(r.CLDQ(k))) << k;
      EXPECT_GE(r.CLDF(k), 0.0f) << k;
      EXPECT_LE(r.CLDF(k), 1.0f) << k;
      EXPECT_GE(r.CLDQ(k), 0.0f) << k;
      const bool iterated = l.qcondt >= 1e-12f && failed.count(k) == 0;
      if (iterated && l.q <= l.qs) {
        // Nothing precipitates on a subsaturated level.
        EXPECT_EQ(r.CLDQ(k), l.qcondt) << k;
      }
      if (iterated && r.CLDF(k) > 0.003f && r.CLDF(k) < 0.997f) {
        const double gamma = std::log(double(l.q) / double(l.qs));
        const double beta = double(l.qcondt) / double(l.q) + std::exp(-std::fmin(gamma, 0.0));
        EXPECT_LT(target_mismatch(gamma, beta, r.CLDF(k)), 0.025) << column << " " << k;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 1000);  // the target check saw enough partial clouds
}

}  // namespace
