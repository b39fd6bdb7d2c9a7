#include "driver/staged_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ostrel::driver {

namespace {

// The temporaries by name, fixed, so that a signal handler can remove them
// without building anything.
constexpr std::array<const char*, OUTPUT_PHASE_FILES.size()> TEMPORARIES = {
    "output/sounding.out.ostrel-tmp", "output/time.out.ostrel-tmp",
    "output/profile.out.ostrel-tmp",  "output/plabel.out.ostrel-tmp",
    "output/cldhov.out.ostrel-tmp",   "output/thov.out.ostrel-tmp",
    "output/qhov.out.ostrel-tmp",     "output/rhhov.out.ostrel-tmp",
    "output/mhov.out.ostrel-tmp",     "output/mdhov.out.ostrel-tmp",
    "output/mphov.out.ostrel-tmp",    "output/lwbar.out.ostrel-tmp",
    "output/botbar.out.ostrel-tmp",   "output/buoy.out.ostrel-tmp"};

constexpr bool temporaries_match_files() {
  for (std::size_t i = 0; i < OUTPUT_PHASE_FILES.size(); ++i) {
    const std::string_view file = OUTPUT_PHASE_FILES[i];
    const std::string_view temp = TEMPORARIES[i];
    if (!temp.starts_with(file) || temp.substr(file.size()) != TEMPORARY_SUFFIX) return false;
  }
  return true;
}
static_assert(temporaries_match_files());

// The signals that remove the temporaries, and their handling before the
// phase.
constexpr std::array<int, 5> CLEANUP_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};
std::array<struct sigaction, CLEANUP_SIGNALS.size()> earlier_actions;
bool staging = false;

// Async-signal-safe: unlink, signal and raise only. The signal is blocked
// while its handler runs, so the raised one is delivered, with the default
// action, as the handler returns.
extern "C" void remove_temporaries_and_die(int sig) {
  for (const char* temp : TEMPORARIES) unlink(temp);
  signal(sig, SIG_DFL);
  raise(sig);
}

void install_handlers() {
  for (std::size_t i = 0; i < CLEANUP_SIGNALS.size(); ++i) {
    sigaction(CLEANUP_SIGNALS[i], nullptr, &earlier_actions[i]);
    if (earlier_actions[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = remove_temporaries_and_die;
    sigemptyset(&action.sa_mask);
    for (int other : CLEANUP_SIGNALS) sigaddset(&action.sa_mask, other);
    sigaction(CLEANUP_SIGNALS[i], &action, nullptr);
  }
}

void restore_handlers() {
  for (std::size_t i = 0; i < CLEANUP_SIGNALS.size(); ++i) {
    sigaction(CLEANUP_SIGNALS[i], &earlier_actions[i], nullptr);
  }
}

// Holds the cleanup signals back while it lives.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : CLEANUP_SIGNALS) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &earlier_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &earlier_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t earlier_;
};

std::string reason(int err) { return std::string(": ") + std::strerror(err); }

std::size_t index_of(std::string_view path) {
  for (std::size_t i = 0; i < OUTPUT_PHASE_FILES.size(); ++i) {
    if (path == OUTPUT_PHASE_FILES[i]) return i;
  }
  throw std::invalid_argument(std::string(path) + " is not a file of the output phase");
}

}  // namespace

StagedOutputs::StagedOutputs() {
  if (staging) throw std::logic_error("the output phase is already staging its files");
  staging = true;
  install_handlers();
}

StagedOutputs::~StagedOutputs() {
  if (!finished_) {
    SignalsHeld held;
    remove_temporaries();
    restore_handlers();
  }
  staging = false;
}

void StagedOutputs::remove_temporaries() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].staged) continue;
    entries_[i].out.reset();
    unlink(TEMPORARIES[i]);
  }
}

common::OutFile& StagedOutputs::open(std::string_view path) {
  const std::size_t i = index_of(path);
  Entry& e = entries_[i];
  if (e.staged) throw std::logic_error(std::string(path) + " is staged twice");

  // The file itself must be writable, as it was when written in place.
  const int fd = ::open(OUTPUT_PHASE_FILES[i], O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st {};
    const bool known = fstat(fd, &st) == 0;
    ::close(fd);
    e.replaces_file = known;
    e.mode = known ? (st.st_mode & 07777) : 0;
  } else if (errno != ENOENT) {
    const int err = errno;
    throw common::TextError(std::string(path) + ": cannot open for writing" + reason(err));
  }

  const char* temp = TEMPORARIES[i];
  if (unlink(temp) != 0 && errno != ENOENT) {
    const int err = errno;
    throw common::TextError(std::string(temp) +
                            ": cannot remove the temporary file left by an earlier run" +
                            reason(err));
  }
  e.staged = true;
  e.out.emplace(temp);
  return *e.out;
}

void StagedOutputs::commit() {
  for (Entry& e : entries_) {
    if (e.out) e.out->close();
  }

  std::array<bool, OUTPUT_PHASE_FILES.size()> move{};
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.staged) continue;
    struct stat temp {};
    if (stat(TEMPORARIES[i], &temp) != 0) {
      const int err = errno;
      throw common::TextError(std::string(TEMPORARIES[i]) + ": cannot read its status" +
                              reason(err));
    }
    struct stat file {};
    const bool absent = lstat(OUTPUT_PHASE_FILES[i], &file) != 0 && errno == ENOENT;
    move[i] = temp.st_size > 0 || absent;
    if (move[i] && e.replaces_file && !absent && chmod(TEMPORARIES[i], e.mode) != 0) {
      const int err = errno;
      throw common::TextError(std::string(TEMPORARIES[i]) + ": cannot set its permissions" +
                              reason(err));
    }
  }

  SignalsHeld held;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].staged) continue;
    if (!move[i]) {
      unlink(TEMPORARIES[i]);
      continue;
    }
    if (rename(TEMPORARIES[i], OUTPUT_PHASE_FILES[i]) != 0) {
      const int err = errno;
      remove_temporaries();
      restore_handlers();
      finished_ = true;
      throw common::TextError(std::string(OUTPUT_PHASE_FILES[i]) +
                              ": cannot be replaced by its new content" + reason(err) +
                              " (the files before it in the output phase have been replaced)");
    }
  }
  for (Entry& e : entries_) e.out.reset();
  restore_handlers();
  finished_ = true;
}

}  // namespace ostrel::driver
