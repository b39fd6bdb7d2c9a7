// Output files: creation, replacement on the first line, failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/text.h"

namespace {

using ostrel::common::FreeStatement;
using ostrel::common::OutFile;
using ostrel::common::TextError;

class OutFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ostrel_outfile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  static void put(const std::string& p, const std::string& content) {
    std::ofstream f(p, std::ios::binary);
    f << content;
  }
  static std::string get(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
};

TEST_F(OutFileTest, AbsentFileIsCreatedEmpty) {
  const std::string p = path("plabel.out");
  {
    OutFile f(p);
    f.close();
  }
  ASSERT_TRUE(std::filesystem::exists(p));
  EXPECT_EQ(get(p), "");
}

TEST_F(OutFileTest, FileThatReceivesNoLineKeepsItsContent) {
  const std::string p = path("time.out");
  put(p, "earlier run\nsecond line\n");
  {
    OutFile f(p);
    f.write_lines("");  // nothing written
  }
  EXPECT_EQ(get(p), "earlier run\nsecond line\n");
}

TEST_F(OutFileTest, FirstLineReplacesEarlierContentLaterLinesFollow) {
  const std::string p = path("sounding.out");
  put(p, "a much longer earlier content\nthat must disappear entirely\n");
  OutFile f(p);
  EXPECT_EQ(get(p), "a much longer earlier content\nthat must disappear entirely\n");
  f.write_line("one");
  EXPECT_EQ(get(p), "one\n");  // flushed at once
  f.write_line("");
  f.write_lines(FreeStatement().r4(1.0f).str());
  f.write_lines("x\ny");  // a missing final line feed is added
  f.close();
  EXPECT_EQ(get(p), "one\n\n   1.000000    \nx\ny\n");
}

TEST_F(OutFileTest, FailuresNameTheFile) {
  const std::string missing_dir = path("output") + "/error.out";
  try {
    OutFile f(missing_dir);
    FAIL() << "opened a file in a missing directory";
  } catch (const TextError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(missing_dir + ": cannot open for writing", 0), 0u)
        << e.what();
  }
  if (std::filesystem::exists("/dev/full")) {
    OutFile full("/dev/full");
    try {
      full.write_line("no room");
      FAIL() << "write to a full device succeeded";
    } catch (const TextError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("/dev/full: write failed", 0), 0u) << e.what();
    }
  }
}

}  // namespace
