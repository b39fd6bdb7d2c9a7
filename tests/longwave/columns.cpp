#include "tests/longwave/columns.h"

#include <array>
#include <cmath>

#include "radiation/longwave/lw.h"
#include "radiation/longwave/lwb.h"
#include "radiation/longwave/lwc.h"
#include "radiation/longwave/lwu.h"
#include "radiation/longwave/lwvb.h"
#include "radiation/longwave/lwvd.h"
#include "radiation/longwave/lwvn.h"
#include "radiation/yomcst.h"

namespace ostrel::longwave::test {

namespace {

// Tropical standard atmosphere (Anderson et al. 1986, table 1a) up to
// 60 km: pressure (hPa), temperature (K), H2O and O3 (ppmv).
struct AfglRow {
  double p, t, h2o, o3;
};
constexpr std::array<AfglRow, 39> kAfgl{{
    {1013.0, 299.7, 2.59e+04, 2.87e-02}, {904.0, 293.7, 1.95e+04, 3.15e-02},
    {805.0, 287.7, 1.53e+04, 3.34e-02},  {715.0, 283.7, 8.60e+03, 3.50e-02},
    {633.0, 277.0, 4.44e+03, 3.56e-02},  {559.0, 270.3, 3.35e+03, 3.77e-02},
    {492.0, 263.6, 2.10e+03, 3.99e-02},  {432.0, 257.0, 1.29e+03, 4.22e-02},
    {378.0, 250.3, 7.64e+02, 4.47e-02},  {329.0, 243.6, 4.10e+02, 5.00e-02},
    {286.0, 237.0, 1.91e+02, 5.59e-02},  {247.0, 230.1, 7.31e+01, 6.61e-02},
    {213.0, 223.6, 2.91e+01, 7.81e-02},  {182.0, 217.0, 9.90e+00, 9.29e-02},
    {156.0, 210.3, 6.22e+00, 1.05e-01},  {132.0, 203.7, 4.00e+00, 1.26e-01},
    {111.0, 197.0, 3.00e+00, 1.44e-01},  {93.7, 194.8, 2.90e+00, 2.50e-01},
    {78.9, 198.8, 2.75e+00, 5.00e-01},   {66.6, 202.7, 2.60e+00, 9.50e-01},
    {56.5, 206.7, 2.60e+00, 1.40e+00},   {48.0, 210.7, 2.65e+00, 1.80e+00},
    {40.9, 214.6, 2.80e+00, 2.40e+00},   {35.0, 217.0, 2.90e+00, 3.40e+00},
    {30.0, 219.2, 3.20e+00, 4.30e+00},   {25.7, 221.4, 3.25e+00, 5.40e+00},
    {17.63, 227.0, 3.60e+00, 7.80e+00},  {12.2, 232.3, 4.00e+00, 9.30e+00},
    {8.52, 237.7, 4.30e+00, 9.85e+00},   {6.0, 243.1, 4.60e+00, 9.70e+00},
    {4.26, 248.5, 4.90e+00, 8.80e+00},   {3.05, 254.0, 5.20e+00, 7.50e+00},
    {2.2, 259.4, 5.50e+00, 5.90e+00},    {1.59, 264.8, 5.70e+00, 4.50e+00},
    {1.16, 269.6, 5.90e+00, 3.45e+00},   {0.854, 270.2, 6.00e+00, 2.80e+00},
    {0.456, 263.4, 6.00e+00, 1.80e+00},  {0.239, 253.1, 6.00e+00, 1.10e+00},
    {0.121, 236.0, 5.40e+00, 6.50e-01},
}};

}  // namespace

void set_yomcst() {
  radiation::yomcst.SECDAY = 86400.0f;
  radiation::yomcst.OBLIQ = 23.5f;
  radiation::yomcst.GRAV = 9.80665f;
  radiation::yomcst.CPDRY = 1004.7089233f;
}

Sounding tropical(double p) {
  std::size_t i = 0;
  while (i + 2 < kAfgl.size() && kAfgl[i + 1].p > p) ++i;
  const AfglRow& a = kAfgl[i];
  const AfglRow& b = kAfgl[i + 1];
  double f = std::log(p / a.p) / std::log(b.p / a.p);
  if (f < 0.0) f = 0.0;
  if (f > 1.0) f = 1.0;
  const double t = a.t + f * (b.t - a.t);
  const double h2o = std::exp(std::log(a.h2o) + f * (std::log(b.h2o) - std::log(a.h2o)));
  const double o3 = a.o3 + f * (b.o3 - a.o3);
  const double r = 0.622 * 1e-6 * h2o;
  return {t, r / (1.0 + r), 1e-6 * o3 * 47.9982 / 28.9644};
}

DriverColumn tropical_driver_column(double top47_hpa, int N) {
  DriverColumn c;
  c.N = N;
  constexpr int kLinear = 37;  // half levels 1..37 every 25 hPa
  const double ratio = std::pow(top47_hpa / 113.0, 1.0 / (NRADLEV - kLinear));
  for (int k = 1; k <= N + 1; ++k) {
    const double ph = k <= kLinear ? 1013.0 - 25.0 * (k - 1) : 113.0 * std::pow(ratio, k - kLinear);
    c.PAPRS(k) = static_cast<float>(ph * 100.0);
  }
  for (int k = 1; k <= N; ++k) {
    c.PPLAY(k) = 0.5f * (c.PAPRS(k) + c.PAPRS(k + 1));
    const Sounding s = tropical(static_cast<double>(c.PPLAY(k)) * 0.01);
    c.T2(k) = static_cast<float>(s.T);
    c.RV2(k) = static_cast<float>(s.q);
    c.O3(k) = static_cast<float>(s.o3);
  }
  return c;
}

void set_thicknesses(RadColumn& c) {
  for (int k = 1; k <= NRADLAY; ++k) c.PDP(k) = (c.PPMB(k) - c.PPMB(k + 1)) * 100.0;
  c.PPSOL = c.PPMB(1) * 100.0;
}

RadColumn rad_column(double p_bottom, double p_top) {
  RadColumn c;
  for (int k = 1; k <= NRADLEV; ++k) {
    c.PPMB(k) = p_bottom * std::pow(p_top / p_bottom, (k - 1) / 46.0);
  }
  c.PPMB(NRADLEV) = p_top;
  set_thicknesses(c);
  for (int k = 1; k <= NRADLEV; ++k) c.PTL(k) = tropical(c.PPMB(k)).T;
  for (int k = 1; k <= NRADLAY; ++k) {
    const Sounding s = tropical(0.5 * (c.PPMB(k) + c.PPMB(k + 1)));
    c.PTAVE(k) = s.T;
    c.PWV(k) = s.q;
    c.POZON(k) = s.o3;
  }
  c.PDT0 = 300.0 - c.PTL(1);
  c.PAER.fill(1e-15);
  return c;
}

RadColumn isothermal(RadColumn c, double T) {
  c.PTL.fill(T);
  c.PTAVE.fill(T);
  c.PDT0 = 0.0;
  return c;
}

LwResult call_lw(const RadColumn& c) {
  LwResult r;
  lw(c.CO2MMR, c.CH4MMR, c.N2OMMR, c.CFC11MMR, c.CFC12MMR, c.PPMB, c.PDP, c.PPSOL, c.PDT0, c.PEMIS, c.PTL, c.PTAVE,
     c.PWV, c.POZON, c.PAER, c.PCLDLD, c.PCLDLU, c.PVIEW, r.ZCOOL, r.ZCOOL0, r.ZTOPLW, r.ZSOLLW, r.ZTOPLW0, r.ZSOLLW0);
  return r;
}

void Chain::run(const RadColumn& c) {
  for (int k = 1; k <= NRADLAY; ++k) ZOZ(k) = (c.POZON(k) * 0.6034978879920441) * c.PDP(k);
  lwu(c.CO2MMR, c.CH4MMR, c.N2OMMR, c.CFC11MMR, c.CFC12MMR, c.PAER, c.PDP, c.PPMB, ZOZ, c.PTAVE, c.PVIEW, c.PWV,
      ZABCU);
  lwb(c.PDT0, c.PTAVE, c.PTL, ZB, ZBINT, ZBSUI, ZBSUR, ZBTOP, ZDBSL, ZGA, ZGB, ZGASUR, ZGBSUR, ZGATOP, ZGBTOP);
  ZADJD.fill(0.0);
  ZADJU.fill(0.0);
  ZDISD.fill(0.0);
  ZDISU.fill(0.0);
  ZCTS.fill(0.0);
  lwvn(NABS, ZABCU, ZDBSL, ZGA, ZGB, ZADJD, ZADJU, ZCNTRB, ZDBDT);
  lwvd(NTRANS, ZABCU, ZDBDT, ZGA, ZGB, ZCNTRB, ZDISD, ZDISU);
  lwvb(NABS, NTRANS, KCTSLIM, ZABCU, ZADJD, ZADJU, ZB, ZBINT, ZBSUI, ZBSUR, ZBTOP, ZDISD, ZDISU, c.PEMIS, c.PPMB,
       ZGA, ZGB, ZGASUR, ZGBSUR, ZGATOP, ZGBTOP, ZCTS, ZFLUC);
  lwc(KCTSLIM, c.PCLDLD, c.PCLDLU, c.PEMIS, ZFLUC, ZBINT, ZBSUI, ZCTS, ZCNTRB, ZFLUX);
}

std::unique_ptr<Chain> run_chain(const RadColumn& c) {
  auto chain = std::make_unique<Chain>();
  chain->run(c);
  return chain;
}

}  // namespace ostrel::longwave::test
