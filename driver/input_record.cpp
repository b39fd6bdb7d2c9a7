#include "driver/input_record.h"

namespace ostrel::driver {

void RecordReader::next() {
  record_ = file_.next_record();
  ++number_;
}

void RecordReader::skip(int n) {
  for (int i = 0; i < n; ++i) next();
}

void RecordReader::field_error(const common::TextError& e) const {
  throw common::TextError(file_.path() + ", record " + std::to_string(number_) + ": " + e.what());
}

std::int32_t RecordReader::integer(int col, int width) const {
  try {
    return common::read_int(record_, col, width);
  } catch (const common::TextError& e) {
    field_error(e);
  }
}

float RecordReader::fixed(int col, int width, int decimals) const {
  try {
    return common::read_fixed(record_, col, width, decimals);
  } catch (const common::TextError& e) {
    field_error(e);
  }
}

char RecordReader::flag(int col) const { return common::read_char(record_, col); }

}  // namespace ostrel::driver
