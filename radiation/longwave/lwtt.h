// Longwave transmission functions of a path, and their combination into one
// transmission per spectral interval.
#pragma once

#include "radiation/longwave/lw_types.h"

namespace ostrel::longwave {

// Transmission functions of the path whose absorber amounts are U.
//   PGA  in  numerator Pade coefficients (absorber 1..8, term 1..2)
//   PGB  in  denominator Pade coefficients (absorber 1..8, term 1..2)
//   U    in  the path's 24 absorber amounts (already scaled by the
//            diffusivity factor; units as produced by lwu)
//   PTT  out 15 transmission functions, 1
void lwtt(const CoefSet& PGA, const CoefSet& PGB, const Amounts& U, Trans& PTT);

// The same for the path between two sub-levels, amounts U1 - U2 (U1 the
// column nearer the surface), with the halved CFC absorption of paths
// between two levels inside the column.
//   PGA, PGB  in  as for lwtt
//   U1, U2    in  absorber amounts from each end of the path to the top
//   PTT       out 15 transmission functions, 1
void lwttm(const CoefSet& PGA, const CoefSet& PGB, const Amounts& U1, const Amounts& U2, Trans& PTT);

// Transmission of spectral interval i (1..6) from the 15 functions.
inline double interval_transmission(const Trans& T, int i) {
  switch (i) {
    case 1: return T(1) * T(10);
    case 2: return (T(2) * T(7)) * T(11);
    case 3: return (T(4) * T(8)) * T(12);
    case 4: return (T(5) * T(9)) * T(13);
    case 5: return T(3) * T(14);
    default: return T(6) * T(15);
  }
}

// Sum over the intervals, in the order 1..6, of the interval transmission
// times the interval's value of V.
inline double weighted_sum(const Planck6& V, const Trans& T) {
  double s = interval_transmission(T, 1) * V(1);
  for (int i = 2; i <= NINT; ++i) s = s + interval_transmission(T, i) * V(i);
  return s;
}

}  // namespace ostrel::longwave
