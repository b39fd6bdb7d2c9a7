// The shortwave package announces itself on its first call only.
#include <gtest/gtest.h>

#include <string>

#include "tests/shortwave/sw_column.h"

namespace ostrel::shortwave {
namespace {

TEST(ShortwaveNotice, FirstCallWritesTwoLinesAndLaterCallsNothing) {
  testing::set_yomcst();
  testing::SwCall s;
  testing::prepare(testing::tropical_column(), s);

  ::testing::internal::CaptureStdout();
  s.run();
  const std::string first = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(first, " SW calling frequency :            1\n    In general, it should be 1\n");

  for (const double mu0 : {0.5, 0.0}) {
    s.ZRMU0 = mu0;
    ::testing::internal::CaptureStdout();
    s.run();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "mu0 " << mu0;
  }
}

}  // namespace
}  // namespace ostrel::shortwave
