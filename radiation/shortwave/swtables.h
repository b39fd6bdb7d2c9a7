// Constant tables of the shortwave package. Every value is a
// single-precision number, stored as such and widened exactly to double
// where it is used.
#pragma once

namespace ostrel::shortwave {

namespace detail {

// Pade coefficients of the transmission functions, [interval][absorber][p]:
// absorber 1 water vapour, 2 uniformly mixed gases, 3 ozone; p = 1..7 are
// the coefficients of u^0 .. u^6. In every row in use the first numerator
// and denominator coefficients are equal, so a zero amount transmits 1.
inline constexpr float APAD_SP[2][3][7] = {
    {{91241.83f, 72361.375f, 5960.3706f, 0.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
     {9.258871e-05f, 0.012935372f, 0.8008219f, 24.271597f, 87.833145f, 19.155973f, 0.0f}},
    {{3.7665537e-09f, 9.785768e-05f, 0.387714f, 118.46166f, 1190.798f, 293.3534f, 0.0f},
     {7.3964603e-09f, 0.00013184959f, 0.4377727f, 151.34512f, 2336.2888f, 797.2199f, 0.0f},
     {410.1778f, 67.259544f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
};

inline constexpr float BPAD_SP[2][3][7] = {
    {{91241.83f, 72455.53f, 6025.933f, 1.0f, 0.0f, 0.0f, 0.0f},
     {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
     {9.258871e-05f, 0.013181268f, 0.8127061f, 24.986359f, 93.10719f, 25.223343f, 1.0f}},
    {{3.7665537e-09f, 9.790234e-05f, 0.38861114f, 120.29138f, 1305.31f, 415.0494f, 1.0f},
     {7.3964603e-09f, 0.00013186171f, 0.437949f, 151.69273f, 2370.7112f, 867.91437f, 1.0f},
     {410.1778f, 73.118546f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
};

// Transmission limit for large amounts, [interval][absorber]: only ozone in
// interval 2 keeps a part of its light however thick its column.
inline constexpr float D_SP[2][3] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.8f}};

// Fraction of the incident solar flux in each interval.
inline constexpr float RSUN_SP[2] = {0.441676f, 0.558324f};

// Rayleigh optical thickness of the whole column as a polynomial, p = 1..6
// the coefficients of x^0 .. x^5 (x = effective cosine in interval 1,
// 1 - effective cosine in interval 2).
inline constexpr float RRAY_SP[2][6] = {
    {0.0428937f, 0.890743f, -2.88555f, 5.22744f, -4.69173f, 1.61645f},
    {0.006972f, 0.0173297f, -0.0850903f, 0.248261f, -0.302031f, 0.129662f},
};

}  // namespace detail

// 1-based accessors in double precision: interval K = 1..2, absorber
// j = 1..3, coefficient p = 1..7 (1..6 for RRAY).
constexpr double APAD(int K, int j, int p) { return static_cast<double>(detail::APAD_SP[K - 1][j - 1][p - 1]); }
constexpr double BPAD(int K, int j, int p) { return static_cast<double>(detail::BPAD_SP[K - 1][j - 1][p - 1]); }
constexpr double D(int K, int j) { return static_cast<double>(detail::D_SP[K - 1][j - 1]); }
constexpr double RSUN(int K) { return static_cast<double>(detail::RSUN_SP[K - 1]); }
constexpr double RRAY(int K, int p) { return static_cast<double>(detail::RRAY_SP[K - 1][p - 1]); }

}  // namespace ostrel::shortwave
