// Coefficient tables of the longwave package. Every entry is written as the
// single-precision value it was fitted as, and stored widened exactly to
// double precision.
#include "radiation/longwave/lw_tables.h"

#include <array>
#include <cstddef>

namespace ostrel::longwave {

namespace {

constexpr double w(float x) { return static_cast<double>(x); }

// Pade coefficients of one reference temperature: for each row j the
// constant term (shared by numerator and denominator), the numerator term
// in sqrt(u) and the denominator term in sqrt(u).
struct PadeRow {
  double ab0;
  double a1;
  double b1;
};

// Coefficients fitted at 250 K. The tables below carry them at every
// reference temperature; the temperature dependence of the absorption
// enters through the temperature factors of the absorber amounts.
constexpr std::array<PadeRow, NGROW> kPade250{{
    {w(0.007724282f), w(-0.0011094726f), w(0.10720986f)},
    {w(0.010709803f), w(-0.0013208251f), w(0.11951535f)},
    {w(1.2055643f), w(0.49968043f), w(1.0702313f)},
    {w(1.2404147f), w(0.5687862f), w(1.098249f)},
    {w(0.17443933f), w(-0.02451527f), w(0.41226953f)},
    {w(0.19334123f), w(-0.027146658f), w(0.44258353f)},
    {w(8.268584f), w(7.323998f), w(7.5182176f)},
    {w(7.347788f), w(6.844253f), w(7.0408545f)},
    {w(24.292341f), w(10.435562f), w(10.552075f)},
    {w(24.001596f), w(10.380038f), w(10.497547f)},
    {w(13.580937f), w(-0.5146143f), w(31.770288f)},
    {w(-3.0926523f), w(0.43555254f), w(-6.743266f)},
    {w(0.07317918f), w(1.1484154f), w(1.9796791f)},
    {w(0.06324849f), w(0.99692726f), w(1.7442307f)},
    {w(13.243806f), w(22.424248f), w(22.433617f)},
    {w(13.316096f), w(22.723843f), w(22.733099f)},
}};

// Pade coefficient table (n, j, c), first index fastest. `numerator`
// selects GA (a1, third term 0) or GB (b1, third term 1).
constexpr Arr3<double, NTREF, NGROW, 3> pade_table(const std::array<std::array<PadeRow, NGROW>, NTREF>& rows,
                                                     bool numerator) {
  Arr3<double, NTREF, NGROW, 3> t{};
  for (std::size_t n = 0; n < NTREF; ++n) {
    for (std::size_t j = 0; j < NGROW; ++j) {
      const PadeRow& r = rows[n][j];
      const std::size_t base = n + NTREF * j;
      t.v[base] = r.ab0;
      t.v[base + NTREF * NGROW] = numerator ? r.a1 : r.b1;
      t.v[base + 2 * NTREF * NGROW] = numerator ? 0.0 : 1.0;
    }
  }
  return t;
}

constexpr std::array<std::array<PadeRow, NGROW>, NTREF> kPadeByTemperature{
    kPade250, kPade250, kPade250, kPade250, kPade250, kPade250,
    kPade250, kPade250, kPade250, kPade250, kPade250};

constexpr Arr1<double, NTREF> reference_temperatures() {
  Arr1<double, NTREF> t{};
  for (std::size_t n = 0; n < NTREF; ++n) t.v[n] = 187.5 + 12.5 * static_cast<double>(n);
  return t;
}

}  // namespace

constinit const Arr2<double, 6, 6> XP{{{
    // interval 1
    w(46.430622f), w(129.28299f), w(207.32648f), w(313.9841f), w(183.73177f), w(-114.12303f),
    // interval 2
    w(73.604774f), w(278.87915f), w(270.76947f), w(-57.32211f), w(-64.74246f), w(87.23828f),
    // interval 3
    w(37.050865f), w(204.9876f), w(375.5803f), w(174.0117f), w(-133.50302f), w(-37.651794f),
    // interval 4
    w(14.930141f), w(89.16116f), w(177.93062f), w(93.43386f), w(-70.64602f), w(-26.37315f),
    // interval 5
    w(40.38678f), w(108.5527f), w(50.75501f), w(-31.49619f), w(0.127913f), w(1.801777f),
    // interval 6
    w(9.081193f), w(75.07392f), w(246.54437f), w(393.3261f), w(293.8528f), w(89.10792f),
}}};

constinit const Arr1<double, NTREF> TINTP = reference_temperatures();

constinit const Arr3<double, NTREF, NGROW, 3> GA = pade_table(kPadeByTemperature, true);
constinit const Arr3<double, NTREF, NGROW, 3> GB = pade_table(kPadeByTemperature, false);

constinit const Arr2<double, 5, 5> RAER{{{
    // type 1, amounts 1..5
    w(0.03852f), w(0.037196f), w(0.040532f), w(0.054934f), w(0.03852f),
    // type 2
    w(0.12613f), w(0.18313f), w(0.10357f), w(0.064106f), w(0.12613f),
    // type 3
    w(0.012579f), w(0.013649f), w(0.018652f), w(0.025181f), w(0.012579f),
    // type 4
    w(0.01189f), w(0.016142f), w(0.021105f), w(0.028908f), w(0.01189f),
    // type 5
    w(0.013792f), w(0.02681f), w(0.052203f), w(0.066338f), w(0.013792f),
}}};

constinit const Arr1<double, 2> RT1{{{w(-0.57735026f), w(0.57735026f)}}};
constinit const Arr1<double, 2> WG1{{{w(1.0f), w(1.0f)}}};

}  // namespace ostrel::longwave
