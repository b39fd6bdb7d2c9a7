// Coefficient tables of the longwave package. Single-precision values
// stored widened to double precision.
#pragma once

#include "common/column.h"

namespace ostrel::longwave {

inline constexpr int NTREF = 11;  // reference temperatures of the transmission coefficients
inline constexpr int NGROW = 16;  // coefficient rows: 2 per Pade absorber (odd: boundary paths, even: inner paths)

// Planck polynomial coefficients XP(j, i): coefficient of y^(j-1) for
// interval i, y = (T - 250) x 0.004; W m-2.
extern const Arr2<double, 6, 6> XP;

// Reference temperatures 187.5 + 12.5 (n - 1) K, n = 1..11.
extern const Arr1<double, NTREF> TINTP;

// Pade coefficients of the transmission functions (reference temperature n,
// row j, term c): c = 1 constant term, c = 2 term in sqrt(u), c = 3 term in
// u (0 in GA, 1 in GB). Rows 2jc-1 serve paths ending at the surface or the
// top, rows 2jc paths inside the column; jc = 1..6 water vapour, 7 and 8
// carbon dioxide.
extern const Arr3<double, NTREF, NGROW, 3> GA;
extern const Arr3<double, NTREF, NGROW, 3> GB;

// Aerosol absorption coefficients RAER(a, t): amount a = 1..5, type t = 1..5.
extern const Arr2<double, 5, 5> RAER;

// Two-point Gauss rule: points in [-1, 1] and weights.
extern const Arr1<double, 2> RT1;
extern const Arr1<double, 2> WG1;

}  // namespace ostrel::longwave
