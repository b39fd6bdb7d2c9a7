#include "driver/column_check.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ostrel::driver {

namespace {

constexpr double kSecondsPerDay = 86400.0;

bool sound_temperature(float t) { return std::isfinite(t) && t > 0.0f; }
bool sound_humidity(float q) { return std::isfinite(q); }

// The same tests on the bits of the values, without a branch, so that the
// loops over the levels vectorise while the column is sound: a finite
// positive temperature has a bit pattern in 1..0x7F7FFFFF, a finite
// humidity an exponent field below all ones. (A positive denormal, which
// the flushed arithmetic of a run does not produce, would pass here; the
// check then finds no fault.)
constexpr std::uint32_t kLargestFinite = 0x7F7FFFFFu;
constexpr std::uint32_t kExponentAllOnes = 0x7F800000u;
constexpr std::uint32_t kMagnitude = 0x7FFFFFFFu;

std::uint32_t bad_temperature(float t) {
  return static_cast<std::uint32_t>(std::bit_cast<std::uint32_t>(t) - 1u >= kLargestFinite);
}
std::uint32_t bad_humidity(float q) {
  return static_cast<std::uint32_t>((std::bit_cast<std::uint32_t>(q) & kMagnitude) >= kExponentAllOnes);
}

bool column_is_sound(const State& s) {
  std::uint32_t bad = bad_temperature(s.TS2) | bad_temperature(s.TS1);
  for (int k = 1; k <= s.N; ++k) bad |= bad_temperature(s.T2(k));
  for (int k = 1; k <= s.N; ++k) bad |= bad_temperature(s.T1(k));
  for (int k = 1; k <= s.N; ++k) bad |= bad_humidity(s.R2(k));
  for (int k = 1; k <= s.N; ++k) bad |= bad_humidity(s.R1(k));
  return bad == 0u;
}

bool fault_at(Prognostic quantity, int level, float value, ColumnFault& fault) {
  fault.quantity = quantity;
  fault.level = level;
  fault.value = value;
  return true;
}

bool is_temperature(Prognostic q) { return q != Prognostic::R2 && q != Prognostic::R1; }

const char* describe(Prognostic q) {
  switch (q) {
    case Prognostic::TS2: return "sea-surface temperature TS2";
    case Prognostic::TS1: return "sea-surface temperature TS1 (previous time level)";
    case Prognostic::T2: return "temperature T2";
    case Prognostic::T1: return "temperature T1 (previous time level)";
    case Prognostic::R2: return "specific humidity R2";
    case Prognostic::R1: return "specific humidity R1 (previous time level)";
  }
  return "";
}

std::string value_text(float value, const char* unit) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
  char text[64];
  std::snprintf(text, sizeof text, "%.7g %s", static_cast<double>(value), unit);
  return text;
}

}  // namespace

bool find_column_fault(const State& s, ColumnFault& fault) {
  if (!sound_temperature(s.TS2)) return fault_at(Prognostic::TS2, 0, s.TS2, fault);
  if (!sound_temperature(s.TS1)) return fault_at(Prognostic::TS1, 0, s.TS1, fault);
  for (int k = 1; k <= s.N; ++k) {
    if (!sound_temperature(s.T2(k))) return fault_at(Prognostic::T2, k, s.T2(k), fault);
    if (!sound_humidity(s.R2(k))) return fault_at(Prognostic::R2, k, s.R2(k), fault);
    if (!sound_temperature(s.T1(k))) return fault_at(Prognostic::T1, k, s.T1(k), fault);
    if (!sound_humidity(s.R1(k))) return fault_at(Prognostic::R1, k, s.R1(k), fault);
  }
  return false;
}

std::string column_fault_message(const ColumnFault& fault, std::int32_t step, float clock) {
  char when[96];
  std::snprintf(when, sizeof when, "the column blew up at step %ld (model day %.3f): ",
                static_cast<long>(step), static_cast<double>(clock) / kSecondsPerDay);
  const bool temperature = is_temperature(fault.quantity);
  std::string message = when;
  message += describe(fault.quantity);
  if (fault.level > 0) message += " at level " + std::to_string(fault.level);
  message += " is " + value_text(fault.value, temperature ? "K" : "kg/kg");
  message += temperature && std::isfinite(fault.value) ? ", at or below absolute zero"
                                                        : ", not a finite number";
  message +=
      ". The forcing may be unstable (for instance a strong prescribed subsidence), or an "
      "input may be in the wrong units (for instance a sea-surface temperature in Fahrenheit "
      "where degrees Celsius are read).";
  return message;
}

void check_column(const State& s) {
  if (column_is_sound(s)) return;
  ColumnFault fault;
  if (find_column_fault(s, fault)) {
    throw ColumnBlowUp(column_fault_message(fault, s.STEP, s.CLOCK));
  }
}

}  // namespace ostrel::driver
