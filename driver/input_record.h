// Record-by-record reading of the model's input files, with the file name
// and record number added to every conversion error.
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

  int record_number() const { return number_; }
  const std::string& path() const { return file_.path(); }

 private:
  [[noreturn]] void field_error(const common::TextError& e) const;

  common::InFile& file_;
  std::string record_;
  int number_ = 0;
};

}  // namespace ostrel::driver
