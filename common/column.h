// Fixed-capacity arrays with 1-based indexing, so that model code reads like
// its formulas: T2(k) is the temperature of level k, level 1 at the bottom.
//
// Nothing here allocates: every array is a plain block of static capacity.
// In bounds-checked builds (the sanitizer build) an index outside the
// capacity aborts at once.
#pragma once

#include <array>
#include <cstddef>

#include <cstdio>
#include <cstdlib>

namespace ostrel {

// Capacities of the model's storage.
inline constexpr int MAXLEV = 120;        // levels of a column profile
inline constexpr int MAXHALF = 121;       // half levels (level boundaries)
inline constexpr int MAXSAMPLE = 5000;    // samples of a time series
inline constexpr int NRADLAY = 46;        // layers of the radiation column
inline constexpr int NRADLEV = 47;        // levels of the radiation column
inline constexpr int MAXPARCEL = 100;     // levels of the potential-intensity parcel routine

namespace detail {
[[noreturn]] inline void index_out_of_range(long i, long lo, long hi) {
#if defined(OSTREL_BOUNDS_CHECK)
  std::fprintf(stderr, "ostrel: array index %ld outside %ld..%ld\n", i, lo, hi);
#else
  (void)i; (void)lo; (void)hi;
#endif
  std::abort();
}
}  // namespace detail

// One-dimensional array of N values, indexed 1..N.
template <class T, int N>
struct Arr1 {
  std::array<T, N> v{};

  static constexpr int size() { return N; }

  T& operator()(int i) {
#if defined(OSTREL_BOUNDS_CHECK)
    if (i < 1 || i > N) detail::index_out_of_range(i, 1, N);
#endif
    return v[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
#if defined(OSTREL_BOUNDS_CHECK)
    if (i < 1 || i > N) detail::index_out_of_range(i, 1, N);
#endif
    return v[static_cast<std::size_t>(i - 1)];
  }

  void fill(T x) { v.fill(x); }
  T* data() { return v.data(); }
  const T* data() const { return v.data(); }
};

// Two-dimensional array indexed (1..N1, 1..N2), first index fastest in
// memory, as the model's tables are laid out.
template <class T, int N1, int N2>
struct Arr2 {
  std::array<T, static_cast<std::size_t>(N1) * N2> v{};

  static constexpr int rows() { return N1; }
  static constexpr int cols() { return N2; }

  T& operator()(int i, int j) {
#if defined(OSTREL_BOUNDS_CHECK)
    if (i < 1 || i > N1) detail::index_out_of_range(i, 1, N1);
    if (j < 1 || j > N2) detail::index_out_of_range(j, 1, N2);
#endif
    return v[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(N1) * static_cast<std::size_t>(j - 1)];
  }
  const T& operator()(int i, int j) const {
#if defined(OSTREL_BOUNDS_CHECK)
    if (i < 1 || i > N1) detail::index_out_of_range(i, 1, N1);
    if (j < 1 || j > N2) detail::index_out_of_range(j, 1, N2);
#endif
    return v[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(N1) * static_cast<std::size_t>(j - 1)];
  }

  void fill(T x) { v.fill(x); }
  T* data() { return v.data(); }
  const T* data() const { return v.data(); }
};

// Three-dimensional array indexed (1..N1, 1..N2, 1..N3), first index fastest.
template <class T, int N1, int N2, int N3>
struct Arr3 {
  std::array<T, static_cast<std::size_t>(N1) * N2 * N3> v{};

  T& operator()(int i, int j, int k) {
#if defined(OSTREL_BOUNDS_CHECK)
    if (i < 1 || i > N1) detail::index_out_of_range(i, 1, N1);
    if (j < 1 || j > N2) detail::index_out_of_range(j, 1, N2);
    if (k < 1 || k > N3) detail::index_out_of_range(k, 1, N3);
#endif
    return v[static_cast<std::size_t>(i - 1) +
             static_cast<std::size_t>(N1) * (static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(N2) * static_cast<std::size_t>(k - 1))];
  }
  const T& operator()(int i, int j, int k) const {
#if defined(OSTREL_BOUNDS_CHECK)
    if (i < 1 || i > N1) detail::index_out_of_range(i, 1, N1);
    if (j < 1 || j > N2) detail::index_out_of_range(j, 1, N2);
    if (k < 1 || k > N3) detail::index_out_of_range(k, 1, N3);
#endif
    return v[static_cast<std::size_t>(i - 1) +
             static_cast<std::size_t>(N1) * (static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(N2) * static_cast<std::size_t>(k - 1))];
  }

  void fill(T x) { v.fill(x); }
};

// The driver's column profiles.
using Column = Arr1<float, MAXLEV>;       // one value per level, 1..120
using HalfColumn = Arr1<float, MAXHALF>;  // one value per half level, 1..121

}  // namespace ostrel
