// The model's output files.
#include <cerrno>
#include <cstring>
#include <string>

#include "common/text.h"

namespace ostrel::common {

namespace {

std::string reason(int err) {
  return err != 0 ? std::string(": ") + std::strerror(err) : std::string();
}

}  // namespace

// Opened for appending, so that an existing file keeps its content until
// the first line is written.
OutFile::OutFile(std::string path) : path_(std::move(path)) {
  errno = 0;
  out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
  if (!out_.is_open()) {
    const int err = errno;
    throw TextError(path_ + ": cannot open for writing" + reason(err));
  }
}

void OutFile::write_lines(std::string_view text) {
  if (text.empty()) return;
  if (!written_) {
    // The first line replaces whatever the file held.
    out_.close();
    errno = 0;
    out_.open(path_, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_.is_open()) {
      const int err = errno;
      throw TextError(path_ + ": cannot open for writing" + reason(err));
    }
    written_ = true;
  }
  errno = 0;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (text.back() != '\n') out_.put('\n');
  out_.flush();
  if (!out_.good()) {
    const int err = errno;
    throw TextError(path_ + ": write failed" + reason(err));
  }
}

void OutFile::write_line(std::string_view line) {
  std::string text(line);
  text += '\n';
  write_lines(text);
}

void OutFile::close() {
  if (out_.is_open()) {
    out_.close();
    if (out_.fail()) throw TextError(path_ + ": close failed");
  }
}

}  // namespace ostrel::common
