// The check that ends a run whose column has blown up: once per step, the
// prognostic temperatures, humidities and the sea-surface temperature must
// be finite and the temperatures above absolute zero.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "driver/state.h"

namespace ostrel::driver {

// A column that has left what the model can compute. what() names the
// step, the model day, the level, the quantity and its value.
class ColumnBlowUp : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The prognostic quantities the check looks at.
enum class Prognostic { TS2, TS1, T2, R2, T1, R1 };

// The first prognostic value found out of bounds.
struct ColumnFault {
  Prognostic quantity = Prognostic::T2;
  int level = 0;       // 1..N; 0 for the sea-surface temperature
  float value = 0.0f;  // K or kg/kg
};

// Looks at the sea-surface temperature (TS2, then TS1) and then at levels
// 1..N from the bottom (T2, R2, T1, R1 on each): a temperature must be
// finite and positive, a humidity finite. Returns true and fills `fault`
// with the first value that is not; false when the column is sound. O(N),
// no allocation.
bool find_column_fault(const State& s, ColumnFault& fault);

// The message for `fault` found after step `step` at model time `clock`
// (s): the step, the model day, the quantity, the level, the value and
// what usually causes it.
std::string column_fault_message(const ColumnFault& fault, std::int32_t step, float clock);

// Throws ColumnBlowUp when find_column_fault finds a fault in `s` after its
// step s.STEP. Builds nothing while the column is sound.
void check_column(const State& s);

}  // namespace ostrel::driver
