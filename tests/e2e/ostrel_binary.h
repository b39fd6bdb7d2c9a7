// Running the real ostrel binary in a directory, for the end-to-end tests.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "input_files.h"

namespace ostrel::testing {

struct RunResult {
  int status;       // exit status, -1 when the program did not exit
  std::string err;  // standard error
};

// Runs ostrel in `dir`, its standard output and error kept in
// dir/stdout.txt and dir/stderr.txt.
inline RunResult run_ostrel(const std::filesystem::path& dir) {
  const std::string cmd = "cd '" + dir.string() + "' && '" OSTREL_BINARY "' > stdout.txt 2> stderr.txt";
  const int rc = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.err = read_file(dir / "stderr.txt");
  return r;
}

// Copies params.in and sounding.in of the example case `name` into `dir`.
inline void copy_example(const std::string& name, const std::filesystem::path& dir) {
  std::filesystem::copy_file(std::filesystem::path(OSTREL_EXAMPLES) / name / "params.in", dir / "params.in");
  std::filesystem::copy_file(std::filesystem::path(OSTREL_EXAMPLES) / name / "sounding.in",
                             dir / "sounding.in");
}

}  // namespace ostrel::testing
