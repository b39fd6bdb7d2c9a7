// The parcel routine: which levels it uses, the dry and moist ascent, the
// areas of the buoyancy integral and the level of neutral buoyancy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include "driver/cape.h"
#include "tests/potential_intensity/columns.h"

namespace {

using ostrel::Column;
using ostrel::driver::cape;

constexpr double kRd = 287.04;

struct Parcel {
  float t, r, p;
};

struct Out {
  float cape = -1.0f;
  float nb_temp = -1.0f;
  std::int32_t status = -1;
};

Out lift(const Parcel& a, const Column& t, const Column& r, const Column& p, int nlift) {
  Out o;
  cape(a.t, a.r, a.p, t, r, p, ostrel::MAXLEV, nlift, 0.0f, o.cape, o.nb_temp, o.status);
  return o;
}

// The parcel's density temperature at p (double precision, all condensate
// counted as load).
double density_temperature(const Parcel& a, double p) {
  double rs = 0.0;
  const double T = pi_test::lifted_temperature(a.t, a.r, a.p, p, &rs);
  return T * (1.6077899 * rs + 1.0) / (1.0 + a.r);
}

// A dry environment (ENV_R = 0) in which the parcel's density temperature
// exceeds the environment's by excess[j] at level j.
struct Env {
  Column t, r, p;
  int n = 0;
};

Env environment(const Parcel& a, const std::vector<double>& p, const std::vector<double>& excess) {
  Env e;
  e.n = static_cast<int>(p.size());
  for (int j = 1; j <= e.n; ++j) {
    const double pj = p[static_cast<std::size_t>(j - 1)];
    e.p(j) = static_cast<float>(pj);
    e.r(j) = 0.0f;
    e.t(j) = static_cast<float>(density_temperature(a, pj) - excess[static_cast<std::size_t>(j - 1)]);
  }
  return e;
}

// The buoyancy integral for a given excess profile: levels used between
// 59 mb and the starting pressure, trapezoids in ln p up to the highest
// buoyant level, the bottom layer from the starting pressure (zero excess
// there) and the partial layer above, floored at zero. Also the
// environment's temperature at the neutral-buoyancy pressure.
struct Expected {
  double cape;
  double nb_temp;
};

Expected integral(const Parcel& a, const Env& e, const std::vector<double>& excess) {
  const int n = e.n;
  auto x = [&](int j) { return (e.p(j) >= 59.0f && e.p(j) < a.p) ? excess[static_cast<std::size_t>(j - 1)] : 0.0; };
  int low = 0;
  for (int j = n; j >= 1; --j)
    if (e.p(j) >= 59.0f && e.p(j) < a.p) low = j;
  int nb = 1;
  for (int j = low; low > 0 && j <= n; ++j)
    if (x(j) > 0.0) nb = j;
  if (low == 0 || nb == 1) return {0.0, e.t(1)};
  double area = 0.0;
  for (int j = low + 1; j <= nb; ++j)
    area += kRd * (x(j - 1) + x(j)) * (e.p(j - 1) - e.p(j)) / (e.p(j - 1) + e.p(j));
  area += kRd * x(low) * (a.p - e.p(low)) / (a.p + e.p(low));
  double nb_temp = e.t(n);
  if (nb < n) {
    const double p_nb = (e.p(nb + 1) * x(nb) - e.p(nb) * x(nb + 1)) / (x(nb) - x(nb + 1));
    area += kRd * x(nb) * (e.p(nb) - p_nb) / (e.p(nb) + p_nb);
    nb_temp = (e.t(nb) * (p_nb - e.p(nb + 1)) + e.t(nb + 1) * (e.p(nb) - p_nb)) / (e.p(nb) - e.p(nb + 1));
  }
  return {area > 0.0 ? area : 0.0, nb_temp};
}

// A hot, nearly dry parcel: its condensation level lies near 46 mb, so it
// rises dry through every level used.
constexpr Parcel kDry{340.0f, 1e-6f, 1000.0f};
// A saturated parcel (its humidity is above saturation, so its relative
// humidity is capped at 1): no dry levels at all.
constexpr Parcel kSaturated{300.0f, 0.03f, 1000.0f};
// An unsaturated parcel condensing near 910 mb.
constexpr Parcel kMoist{300.0f, 0.015f, 1000.0f};

struct AreaCase {
  const char* name;
  Parcel parcel;
  std::vector<double> p;
  std::vector<double> excess;
  bool nb_at_ground;  // CAPE 0 with the temperature of level 1
};

// The case as failure messages show it.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

const std::vector<double> kLevels{990, 900, 800, 700, 600, 500, 400, 300, 200, 100, 59};

class Areas : public ::testing::TestWithParam<AreaCase> {};

TEST_P(Areas, MatchTheBuoyancyIntegral) {
  const AreaCase& c = GetParam();
  const Env e = environment(c.parcel, c.p, c.excess);
  const Expected want = integral(c.parcel, e, c.excess);
  const Out got = lift(c.parcel, e.t, e.r, e.p, e.n);
  EXPECT_EQ(got.status, 1);
  if (c.nb_at_ground) {
    EXPECT_EQ(got.cape, 0.0f);
    EXPECT_EQ(got.nb_temp, e.t(1));
    return;
  }
  EXPECT_NEAR(got.cape, want.cape, 2e-3 * want.cape + 0.05);
  EXPECT_NEAR(got.nb_temp, want.nb_temp, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Areas,
    ::testing::Values(
        // Buoyant up to the last level, which lies at exactly 59 mb and is
        // used: no partial layer on top, the temperature of the top level.
        AreaCase{"ToTheTopAt59mb", kDry, kLevels, std::vector<double>(11, 1.0), false},
        // The same with the top level just above 59 mb: it is not used, and
        // the partial layer ends at its pressure.
        AreaCase{"TopLevelAbove59mbUnused", kDry,
                 {990, 900, 800, 700, 600, 500, 400, 300, 200, 100, 58.99}, std::vector<double>(11, 1.0),
                 false},
        // A level at the parcel's own pressure is not used, however buoyant.
        AreaCase{"LevelAtTheStartingPressureUnused", kDry,
                 {1000, 900, 800, 700, 600, 500, 400},
                 {40.0, 1.0, 1.5, 2.0, 1.0, -1.0, -2.0}, false},
        // Buoyant only on level 1.
        AreaCase{"BuoyantOnlyOnLevel1", kDry, kLevels,
                 {2.0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, true},
        // Several sign changes: negative areas below the neutral level count.
        AreaCase{"SeveralSignChanges", kDry, kLevels,
                 {1.0, -2.0, 3.0, -1.0, 2.0, 4.0, -1.0, 0.5, -3.0, -3.0, -3.0}, false},
        // Negative areas outweigh the positive ones: floored at zero, but
        // the neutral level is still found above.
        AreaCase{"NegativeOutweighs", kDry, kLevels,
                 {-5.0, -5.0, -5.0, -5.0, -5.0, 0.2, -1.0, -1.0, -1.0, -1.0, -1.0}, false},
        // No level below the parcel: nothing to integrate.
        AreaCase{"NoLevelUsed", Parcel{340.0f, 1e-6f, 59.0f}, kLevels, std::vector<double>(11, 1.0), true},
        // Moist ascent: saturated from the start, and condensing on the way.
        AreaCase{"SaturatedParcelHasNoDryLevels", kSaturated, {900, 800, 700, 600}, {1.0, 1.0, 2.0, -1.0},
                 false},
        AreaCase{"SaturatedParcelToTheTop", kSaturated,
                 {990, 950, 900, 850, 700, 500, 300, 200}, std::vector<double>(8, 0.5), false},
        AreaCase{"DryThenMoist", kMoist, {990, 950, 850, 700, 500, 300, 200, 150},
                 {0.5, 0.5, 1.0, 2.0, 3.0, 2.0, 1.0, -2.0}, false}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST(Cape, NeutralTemperatureIsTheTopLevelsWhenBuoyantToTheTop) {
  const Env e = environment(kDry, kLevels, std::vector<double>(11, 1.0));
  EXPECT_EQ(lift(kDry, e.t, e.r, e.p, e.n).nb_temp, e.t(11));
}

TEST(Cape, RejectedParcels) {
  const Env e = environment(kDry, kLevels, std::vector<double>(11, 1.0));
  struct Case {
    Parcel parcel;
    std::int32_t status;
  };
  for (const Case& c : {Case{{300.0f, 9.9e-7f, 1000.0f}, 0}, Case{{199.9f, 0.01f, 1000.0f}, 0},
                        Case{{340.0f, 1e-6f, 1000.0f}, 1}, Case{{200.0f, 1e-6f, 1000.0f}, 1}}) {
    const Out o = lift(c.parcel, e.t, e.r, e.p, e.n);
    EXPECT_EQ(o.status, c.status) << c.parcel.t << ' ' << c.parcel.r;
    if (c.status == 0) {
      EXPECT_EQ(o.cape, 0.0f);
      EXPECT_EQ(o.nb_temp, e.t(1));
    }
  }
}

TEST(Cape, FailedMoistAscentReportsStatus2) {
  // A very hot saturated parcel: at 60 mb its saturation vapour pressure
  // would exceed the pressure.
  const Parcel hot{335.0f, 0.5f, 1000.0f};
  Env e = environment(kDry, kLevels, std::vector<double>(11, 1.0));
  const Out o = lift(hot, e.t, e.r, e.p, e.n);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.cape, 0.0f);
  EXPECT_EQ(o.nb_temp, e.t(1));
}

TEST(Cape, ChangesNoInputAndKeepsNoState) {
  static ostrel::driver::State s;
  pi_test::tropical_column(s, 299.0, 0.0175, 197.0, 60, 0.016);
  // Values beyond the levels used must not matter either.
  for (int k = s.N + 1; k <= ostrel::MAXLEV; ++k) {
    s.T2(k) = 1.0e6f;
    s.R2(k) = -1.0f;
    s.P(k) = 5000.0f;
  }
  const Column t = s.T2, r = s.R2, p = s.P;
  const Parcel a{s.T2(1), s.R2(1), s.P(1)};
  const Parcel b{300.0f, 0.024f, 950.0f};
  const Out first = lift(b, s.T2, s.R2, s.P, s.NCONV);
  (void)lift(a, s.T2, s.R2, s.P, s.NCONV);
  const Out again = lift(b, s.T2, s.R2, s.P, s.NCONV);
  EXPECT_EQ(std::memcmp(t.data(), s.T2.data(), sizeof(float) * ostrel::MAXLEV), 0);
  EXPECT_EQ(std::memcmp(r.data(), s.R2.data(), sizeof(float) * ostrel::MAXLEV), 0);
  EXPECT_EQ(std::memcmp(p.data(), s.P.data(), sizeof(float) * ostrel::MAXLEV), 0);
  EXPECT_EQ(first.cape, again.cape);
  EXPECT_EQ(first.nb_temp, again.nb_temp);
  EXPECT_GT(first.cape, 1000.0f);
  // Levels above NLIFT are not read.
  s.T2(s.NCONV + 1) = 150.0f;
  const Out top_changed = lift(b, s.T2, s.R2, s.P, s.NCONV);
  EXPECT_EQ(top_changed.cape, first.cape);
  EXPECT_EQ(top_changed.nb_temp, first.nb_temp);
}

}  // namespace
