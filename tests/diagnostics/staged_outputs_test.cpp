// The output phase's files staged beside their places: moved in together,
// or removed on a failure or a kill.
#include "driver/staged_outputs.h"

#include "tests/driver/input_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace ostrel::driver {
namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh working directory with an output/ that holds a
// few earlier files.
class StagedOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory("output");
    for (const auto& [name, text] : earlier_) put(name, text);
  }

  static void put(const std::string& path, const std::string& text) { testing::write_file(path, text); }
  // A directory in a file's place reads as empty.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Every entry of output/ with its content.
  static std::map<std::string, std::string> contents() {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator("output")) m[e.path().string()] = read(e.path().string());
    return m;
  }

  // Writes this run's lines into three files and opens a fourth without
  // writing it.
  static void stage_some(StagedOutputs& staged) {
    staged.open("output/sounding.out").write_line("new sounding");
    staged.open("output/time.out").write_line("new series");
    staged.open("output/plabel.out");
    staged.open("output/buoy.out").write_lines("new buoyancy\nsecond line\n");
  }

  const std::map<std::string, std::string> earlier_ = {
      {"output/error.out", "earlier CFL line\n"},
      {"output/sounding.out", "earlier sounding\n"},
      {"output/time.out", "earlier series, longer than the new one\n"},
      {"output/plabel.out", "earlier label\n"},
  };
  testing::ScratchDir dir_;
};

TEST_F(StagedOutputsTest, CommitMovesTheWrittenFilesInAndKeepsTheOthers) {
  put("output/buoy.out.ostrel-tmp", "left by a killed run\n");
  put("output/lwbar.out.ostrel-tmp", "left by a killed run\n");
  chmod("output/time.out", 0640);
  {
    StagedOutputs staged;
    stage_some(staged);
    staged.open("output/lwbar.out");  // absent, receives no line: created empty
    EXPECT_EQ(read("output/sounding.out"), "earlier sounding\n") << "nothing moves before the commit";
    EXPECT_TRUE(fs::exists("output/sounding.out.ostrel-tmp"));
    staged.commit();
  }
  const std::map<std::string, std::string> want = {
      {"output/error.out", "earlier CFL line\n"},
      {"output/sounding.out", "new sounding\n"},
      {"output/time.out", "new series\n"},
      {"output/plabel.out", "earlier label\n"},
      {"output/buoy.out", "new buoyancy\nsecond line\n"},
      {"output/lwbar.out", ""},
  };
  EXPECT_EQ(contents(), want);
  struct stat st {};
  ASSERT_EQ(stat("output/time.out", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "a replaced file keeps its permission bits";
}

TEST_F(StagedOutputsTest, WithoutACommitEveryFileKeepsWhatItHeld) {
  {
    StagedOutputs staged;
    stage_some(staged);
  }
  EXPECT_EQ(contents(), earlier_);
}

TEST_F(StagedOutputsTest, AFileThatCannotBeWrittenStopsThePhaseBeforeAnythingMoves) {
  fs::create_directory("output/rhhov.out");
  {
    StagedOutputs staged;
    stage_some(staged);
    try {
      staged.open("output/rhhov.out");
      ADD_FAILURE() << "a directory in the file's place was accepted";
    } catch (const common::TextError& e) {
      EXPECT_EQ(std::string(e.what()), "output/rhhov.out: cannot open for writing: Is a directory");
    }
  }
  std::map<std::string, std::string> want = earlier_;
  want["output/rhhov.out"] = "";  // the directory, read as empty
  EXPECT_EQ(contents(), want);
  EXPECT_TRUE(fs::is_directory("output/rhhov.out"));
}

// A signal during the phase, in a child process: the temporaries are removed
// and the child dies of the signal; a signal ignored before the phase stays
// ignored, and the phase completes.
TEST_F(StagedOutputsTest, SignalsRemoveTheTemporariesBeforeTheProgramDies) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT and SIGXFSZ would dump one
      StagedOutputs staged;
      stage_some(staged);
      raise(sig);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig) << ": status " << status;
    EXPECT_EQ(contents(), earlier_) << strsignal(sig);
  }

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGHUP, SIG_IGN);
    {
      StagedOutputs staged;
      stage_some(staged);
      raise(SIGHUP);
      staged.commit();
    }
    _exit(signal(SIGHUP, SIG_DFL) == SIG_IGN ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(read("output/sounding.out"), "new sounding\n");
  EXPECT_FALSE(fs::exists("output/sounding.out.ostrel-tmp"));
}

}  // namespace
}  // namespace ostrel::driver
