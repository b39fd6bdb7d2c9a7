// The files of the output phase, written all or nothing.
//
// Each file of the phase is written first to a temporary file beside it in
// output/, named after it with the suffix ".ostrel-tmp"
// (output/sounding.out.ostrel-tmp). Only when every file of the phase is
// complete and closed are the temporaries moved into place, each by a
// rename, which replaces the file as a whole. A failure before that removes
// the temporaries, and every file in output/ keeps what it held.
//
// While the files are staged, SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGXFSZ
// (a file-size limit) remove the temporaries before the program dies of the
// signal as it would have; a signal ignored when the phase starts stays
// ignored. The renames themselves run with these signals held back, so a
// signal that arrives during them takes effect once all are done. Only a
// SIGKILL (or a crash) can leave temporaries behind: then the files in
// output/ are those of before the run (or, during the renames, some
// replaced and the rest old), and the next run removes the leftovers of
// the files it writes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include <sys/types.h>

#include "common/text.h"

namespace ostrel::driver {

// Appended to an output file's path to name its temporary.
inline constexpr std::string_view TEMPORARY_SUFFIX = ".ostrel-tmp";

// The output files of the phase, in the order the phase writes them.
inline constexpr std::array<const char*, 14> OUTPUT_PHASE_FILES = {
    "output/sounding.out", "output/time.out",  "output/profile.out", "output/plabel.out",
    "output/cldhov.out",   "output/thov.out",  "output/qhov.out",    "output/rhhov.out",
    "output/mhov.out",     "output/mdhov.out", "output/mphov.out",   "output/lwbar.out",
    "output/botbar.out",   "output/buoy.out"};

class StagedOutputs {
 public:
  // Starts the phase: from here until commit() or destruction the signals
  // above remove the temporaries.
  StagedOutputs();
  // Removes every temporary that has not been moved into place and gives
  // the signals back their earlier handling.
  ~StagedOutputs();
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;

  // The temporary of `path`, one of OUTPUT_PHASE_FILES, opened for writing
  // as the model's output files are (common::OutFile). First makes sure
  // that `path` itself could be opened for writing, as when the file was
  // written in place (a directory or a read-only file in its place stops
  // the run here), and removes a temporary of the same name left by an
  // earlier run. Throws common::TextError naming the file.
  common::OutFile& open(std::string_view path);

  // Closes every temporary, then moves into place each that received a
  // line, and each empty one whose file is absent (so that the file is
  // created empty); the other empty ones are removed and their files keep
  // what they held. A file that is replaced keeps its permission bits.
  // Throws common::TextError naming the file when a temporary cannot be
  // closed or moved; the temporaries not yet moved are then removed.
  void commit();

 private:
  struct Entry {
    bool staged = false;         // its temporary may exist
    std::optional<common::OutFile> out;
    bool replaces_file = false;  // the file was present when it was opened
    mode_t mode = 0;             // its permission bits
  };
  void remove_temporaries();

  std::array<Entry, OUTPUT_PHASE_FILES.size()> entries_;
  bool finished_ = false;
};

}  // namespace ostrel::driver
