// Longwave transmission functions: Pade approximants for water vapour and
// carbon dioxide, closed forms for the continuum, aerosols, ozone, methane,
// nitrous oxide and the CFCs.
#include "radiation/longwave/lwtt.h"

#include <cmath>

namespace ostrel::longwave {

namespace {

constexpr double w(float x) { return static_cast<double>(x); }

// CFC absorption coefficients of paths to a boundary; inner paths use half.
constexpr double K11_BOUNDARY = 2840.5800964683294;
constexpr double K12_BOUNDARY = 4349.557647714391;
constexpr double K11_INNER = 1420.2900482341647;
constexpr double K12_INNER = 2174.7788238571957;

void transmissions(const CoefSet& PGA, const CoefSet& PGB, const Amounts& U, double k11, double k12, Trans& PTT) {
  // Pade functions of the six water-vapour and two carbon-dioxide absorbers.
  for (int jc = 1; jc <= NPADE; ++jc) {
    const double z = std::sqrt(U(jc));
    PTT(jc) = (PGA(jc, 1) + PGA(jc, 2) * z) * (1.0 / (PGB(jc, 1) + z * (PGB(jc, 2) + z)));
  }
  PTT(9) = PTT(8);

  // Continuum: foreign-broadened and self-broadened amounts.
  const double Q = w(0.002f) * U(10);
  const double E = U(11);

  PTT(10) = std::exp(-U(14));
  PTT(11) = std::exp(((0.0 - U(15)) - w(112.0f) * Q) - w(12.0f) * E);

  // Methane and nitrous oxide, first band pair.
  const double Am = ((w(0.103f) * U(20)) * (1.0 / (w(2.0f) * U(19)))) *
                    (std::sqrt(((w(134.8f) * U(19)) * U(19)) / (w(0.103f) * U(20)) + 1.0) - 1.0);
  const double Bn = ((w(0.416f) * U(22)) * (1.0 / (w(2.0f) * U(21)))) *
                    (std::sqrt(((w(85.2f) * U(21)) * U(21)) / (w(0.416f) * U(22)) + 1.0) - 1.0);
  PTT(12) = (std::exp(((((0.0 - U(16)) - w(6.25f) * Q) - w(6.25f) * E) - Am) - Bn) * (1.0 - k11 * U(23))) *
            (1.0 - k12 * U(24));

  // Ozone.
  const double ZUXY = ((w(4.0f) * U(12)) * U(12)) / (w(2.0f) * U(13));
  const double ZVXY = (w(2.0f) * U(13)) / (w(2.0f) * U(12));
  const double X = (w(5.0f) * Q + U(17)) + w(5.0f) * E;
  const double O1 = std::exp((0.0 - (std::sqrt(w(2230.0f) * ZUXY + 1.0) - 1.0) * ZVXY) - X);
  const double O2 = std::exp((0.0 - ZVXY * (std::sqrt(w(100.0f) * ZUXY + 1.0) - 1.0)) - X);
  PTT(13) = O1 * w(0.7554f) + O2 * w(0.2446f);

  PTT(14) = PTT(10) * std::exp((0.0 - w(80.0f) * E) - w(80.0f) * Q);

  // Methane and nitrous oxide, second band pair.
  const double Cm = ((w(0.113f) * U(20)) * (1.0 / (w(2.0f) * U(19)))) *
                    (std::sqrt(((w(1600.0f) * U(19)) * U(19)) / (w(0.113f) * U(20)) + 1.0) - 1.0);
  const double Dn = ((w(0.197f) * U(22)) * (1.0 / (w(2.0f) * U(21)))) *
                    (std::sqrt((((w(4.0f) * U(21)) * U(21)) / (w(0.197f) * U(22))) * w(2000.0f) + 1.0) - 1.0);
  PTT(15) = std::exp(((0.0 - U(14)) - Cm) - Dn);
}

}  // namespace

void lwtt(const CoefSet& PGA, const CoefSet& PGB, const Amounts& U, Trans& PTT) {
  transmissions(PGA, PGB, U, K11_BOUNDARY, K12_BOUNDARY, PTT);
}

void lwttm(const CoefSet& PGA, const CoefSet& PGB, const Amounts& U1, const Amounts& U2, Trans& PTT) {
  Amounts U;
  for (int j = 1; j <= NABS; ++j) U(j) = U1(j) - U2(j);
  transmissions(PGA, PGB, U, K11_INNER, K12_INNER, PTT);
}

}  // namespace ostrel::longwave
