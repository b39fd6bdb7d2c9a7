// The model's own text input and output: fixed-column fields, fixed-format
// output fields, free-format (list-directed) statements and output files.
//
// Every file the model reads or writes goes through these routines. Errors
// are reported by throwing TextError; the main program catches it, prints
// the message (which names the file) on standard error and exits non-zero.
#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ostrel::common {

// A failed open, read, conversion or write. what() names the file (when one
// is involved) and the error.
class TextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

// A text file read record by record (one record = one line, without its
// line feed; a trailing carriage return is not part of the model's files and
// is kept as an ordinary character).
class InFile {
 public:
  // Opens `path` for reading; throws TextError naming the file when it
  // cannot be opened.
  explicit InFile(std::string path);

  // Next record; throws TextError ("end of file") naming the file when there
  // is none left.
  std::string next_record();

  void close();
  const std::string& path() const { return path_; }
  // Number of records read so far (the last one returned is this one).
  int record_number() const { return records_; }

 private:
  std::string path_;
  std::ifstream in_;
  int records_ = 0;
};

// Fixed-column input fields of one record. `col` is the first column of the
// field, 1-based; `width` its width. A record shorter than the field reads
// as if padded with blanks; blanks inside a field are ignored; an all-blank
// field is 0. A field that does not form a number throws TextError (without
// a file name: the caller adds it, see InFile users).
std::int32_t read_int(std::string_view record, int col, int width);

// Fixed-point field with `decimals` implied decimals: a number written
// without a decimal point is scaled by 10^-decimals (an exponent, if any,
// applies on top); with a point, it is read as written. An exponent part
// (E, D, or a sign after the digits) is accepted, and so are the words
// written for non-finite values ("NaN", "Inf", "Infinity", any case, with
// an optional sign). The result is the single-precision value nearest to
// the decimal number.
float read_fixed(std::string_view record, int col, int width, int decimals);

// The single character in column `col` (a blank beyond the record's end).
char read_char(std::string_view record, int col);

// ---------------------------------------------------------------------------
// Fixed-format output fields, appended to a line under construction.
// Floats are widened exactly to double; rounding is to nearest, ties to
// even, on the exact stored binary value.
// ---------------------------------------------------------------------------

// Fw.d
void put_fixed(std::string& line, double value, int w, int d);
// Ew.d: 0.ddddE+xx with the mantissa in [0.1, 1).
void put_exp(std::string& line, double value, int w, int d);
// Iw
void put_int(std::string& line, std::int64_t value, int w);
// A literal.
void put_text(std::string& line, std::string_view text);
// Positions the next field at 1-based column `col` (Tn) by padding the line
// with blanks up to column col-1 (nothing when the line already reaches
// it). A line ends at its last field: a skip that no field follows is simply
// not called.
void put_tab(std::string& line, int col);
// nX (n blanks; see put_tab for a skip at the end of a line)
void put_blanks(std::string& line, int n);

// ---------------------------------------------------------------------------
// Free-format (list-directed) output: one statement, written as one or more
// lines of at most 80 characters. Each statement starts a new line.
// ---------------------------------------------------------------------------
class FreeStatement {
 public:
  FreeStatement& text(std::string_view s);
  FreeStatement& i4(std::int32_t v);
  FreeStatement& r4(float v);
  FreeStatement& r8(double v);
  // The statement's lines, each ended by a line feed.
  std::string str() const;

 private:
  std::string done_;     // finished lines, with their line feeds
  std::string current_;  // line under construction
  bool last_was_text_ = false;
};

// ---------------------------------------------------------------------------
// Output files
// ---------------------------------------------------------------------------

// An output file of the model: created when absent and not emptied when
// opened; the first line written replaces its earlier content, later lines
// follow, so that a file that receives no line keeps what it held. Every
// write is flushed through; any failure throws TextError naming the file.
class OutFile {
 public:
  explicit OutFile(std::string path);  // creates the file when absent
  void write_line(std::string_view line);   // the line without its line feed
  void write_lines(std::string_view text);  // one or more lines, each ended by '\n'
  void close();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::ofstream out_;
  bool written_ = false;
};

}  // namespace ostrel::common
