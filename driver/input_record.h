// Record-by-record reading of the model's input files, with the file name
// and record number added to every conversion error, and the refusals of
// input values the model cannot run with.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/text.h"

namespace ostrel::driver {

// An input value the model refuses to run with (for instance a level count
// outside what the column's storage holds). what() names the file and the
// value.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The refusal of a value on line `line` of the file `path`; what() is
// "<path>, line <line>: <what>".
InputError input_error(const std::string& path, int line, const std::string& what);

// A value as a refusal shows it: the shortest decimal form that reads back
// as `value` ("0.07", "-280", "5e-06"), or the word the model writes for a
// non-finite value ("NaN", "Infinity", "-Infinity").
std::string shown(float value);

// "the <name> is <value>[ <unit>]": the opening of a refusal that names a
// value read (the unit is left out of a non-finite value).
std::string the_value(const std::string& name, float value, const std::string& unit = "");

// Cursor over the records of one input file. Fields are read from the
// current record through the model's fixed-column input routines; a field
// that does not form a number throws common::TextError naming the file and
// the record, and reading past the last record throws the end-of-file error
// of the file.
class RecordReader {
 public:
  explicit RecordReader(common::InFile& file) : file_(file) {}

  // Moves to the next record.
  void next();
  // Moves past `n` records without looking at them.
  void skip(int n);

  std::int32_t integer(int col, int width) const;
  float fixed(int col, int width, int decimals) const;
  char flag(int col) const;
  // A fixed-point field that must hold a finite number; refuses (as
  // refuse()) a non-finite one, naming it `name`.
  float finite(int col, int width, int decimals, const std::string& name) const;

  // Number of characters of the current record.
  int length() const { return static_cast<int>(record_.size()); }
  // True when columns col..col+width-1 of the current record hold nothing
  // but blanks (or lie beyond its end).
  bool blank(int col, int width) const;

  // Throws input_error(path(), record_number(), what).
  [[noreturn]] void refuse(const std::string& what) const;

  int record_number() const { return number_; }
  const std::string& path() const { return file_.path(); }

 private:
  [[noreturn]] void field_error(const common::TextError& e) const;

  common::InFile& file_;
  std::string record_;
  int number_ = 0;
};

}  // namespace ostrel::driver
