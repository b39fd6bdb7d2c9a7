// Runs that fail, with the real ostrel binary in a scratch directory: a
// column that blows up, and an output phase that cannot write its files (a
// file-size limit, a file that cannot be written). Each ends with a
// non-zero status (or the signal of the limit) and a message on standard
// error, and leaves every file in output/ as it was before the run (the
// CFL lines of error.out, written during the run, aside), with no
// temporary file left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "input_files.h"

namespace ostrel::testing {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exit_status = -1;  // when the program exited
  int signal = 0;        // when a signal ended it
  std::string err;
};

// Runs the binary in `dir` with its output to stdout.txt and stderr.txt
// there; `file_size_limit` bytes (when not negative) is the limit on the
// size of every file it writes, with SIGXFSZ ignored (a write beyond the
// limit then fails) or left to its default action (it ends the program).
Outcome run_ostrel(const fs::path& dir, long file_size_limit, bool ignore_xfsz) {
  const std::string where = dir.string();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(where.c_str()) != 0) _exit(127);
    const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    if (file_size_limit >= 0) {
      const auto limit = static_cast<rlim_t>(file_size_limit);
      const rlimit size{limit, limit};
      setrlimit(RLIMIT_FSIZE, &size);
    }
    signal(SIGXFSZ, ignore_xfsz ? SIG_IGN : SIG_DFL);
    execl(OSTREL_BINARY, OSTREL_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  Outcome o;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return o;
  if (WIFEXITED(status)) o.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
  o.err = read_file(dir / "stderr.txt");
  return o;
}

// Every entry of output/: a file with its content, a directory as "<dir>".
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator("output")) {
    m[e.path().filename().string()] = e.is_directory() ? "<dir>" : read_file(e.path());
  }
  return m;
}

// Only lines reporting a CFL violation.
bool only_cfl_lines(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("     CFL condition violated at time step ", 0) != 0) return false;
  }
  return true;
}

void replace_in(const char* file, const std::string& from, const std::string& to) {
  std::string text = read_file(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << file << ": " << from;
  text.replace(at, from.size(), to);
  write_file(file, text);
}

void copy_example(const std::string& name) {
  fs::copy_file(fs::path(OSTREL_EXAMPLES) / name / "params.in", "params.in");
  fs::copy_file(fs::path(OSTREL_EXAMPLES) / name / "sounding.in", "sounding.in");
}

struct FailedRun {
  const char* what;
  const char* example;
  std::function<void()> setup;  // in the scratch directory, after the earlier outputs
  std::vector<std::string> named;  // each must appear on standard error
  long file_size_limit = -1;
  bool ignore_xfsz = true;
  int signal = 0;  // the run must end by this signal, not with an exit status
  bool skip_as_root = false;
};

TEST(FailedRun, EndsWithAnErrorAndLeavesOutputAsItWas) {
  const FailedRun cases[] = {
      {"sea-surface temperature of 82.4 (Fahrenheit) read as degrees Celsius",
       "tropical",
       [] { replace_in("sounding.in", "SST=   28.00 C", "SST=   82.40 C"); },
       {"at step 28 (model day 0.097)", "temperature T2 at level 2 is -707.1527 K", "Fahrenheit"}},
      {"strong cubic subsidence",
       "tropical-subsidence",
       [] {
         replace_in("params.in", "Omega peak (mb/h)                    1.2500",
                    "Omega peak (mb/h)                 1000.0000");
       },
       {"at step 13 (model day 0.045)", "temperature T2 at level 4", "subsidence"}},
      {"file-size limit reached in the output phase",
       "tropical-prescribed-cooling",
       [] {},
       {"output/profile.out", "File too large"},
       8192},
      {"file-size limit reached in the output phase, the limit's signal not ignored",
       "tropical-prescribed-cooling",
       [] {},
       {},
       8192,
       false,
       SIGXFSZ},
      {"a directory in the place of the time series",
       "tropical-prescribed-cooling",
       [] {
         fs::remove("output/time.out");
         fs::create_directory("output/time.out");
       },
       {"output/time.out: cannot open for writing"}},
      {"a directory in the place of the last time-height section",
       "tropical-prescribed-cooling",
       [] { fs::create_directory("output/mphov.out"); },
       {"output/mphov.out: cannot open for writing"}},
      {"a read-only run-mean file",
       "tropical-prescribed-cooling",
       [] { fs::permissions("output/lwbar.out", fs::perms::owner_read | fs::perms::group_read); },
       {"output/lwbar.out: cannot open for writing"},
       -1,
       true,
       0,
       true},
  };
  for (const FailedRun& c : cases) {
    if (c.skip_as_root && geteuid() == 0) continue;  // root writes read-only files
    ScratchDir dir;
    copy_example(c.example);
    fs::create_directory("output");
    // Earlier results; output/plabel.out, output/buoy.out and
    // output/mphov.out are absent and must stay so.
    for (const char* name : {"error.out", "sounding.out", "time.out", "profile.out", "cldhov.out", "thov.out",
                             "qhov.out", "rhhov.out", "mhov.out", "mdhov.out", "lwbar.out", "botbar.out"}) {
      write_file(fs::path("output") / name, std::string("earlier ") + name + "\n");
    }
    write_file("output/notes.txt", "the user's own notes\n");
    c.setup();
    const std::map<std::string, std::string> before = snapshot();

    const Outcome o = run_ostrel(dir.path(), c.file_size_limit, c.ignore_xfsz);
    if (c.signal != 0) {
      EXPECT_EQ(o.signal, c.signal) << c.what << ": exit " << o.exit_status;
    } else {
      EXPECT_EQ(o.signal, 0) << c.what;
      EXPECT_GT(o.exit_status, 0) << c.what;
      EXPECT_EQ(o.err.rfind("ostrel: ", 0), 0u) << c.what << ": " << o.err;
    }
    for (const std::string& text : c.named) {
      EXPECT_NE(o.err.find(text), std::string::npos) << c.what << ": " << o.err;
    }

    std::map<std::string, std::string> after = snapshot();
    if (after["error.out"] != before.at("error.out")) {
      EXPECT_TRUE(only_cfl_lines(after["error.out"])) << c.what << ": " << after["error.out"];
      after["error.out"] = before.at("error.out");
    }
    EXPECT_EQ(after, before) << c.what;
  }
}

}  // namespace
}  // namespace ostrel::testing
