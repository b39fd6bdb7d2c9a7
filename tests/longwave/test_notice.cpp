// The longwave package announces itself once, on its first call.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/longwave/columns.h"

namespace ostrel::longwave {
namespace {

std::string captured_call(const test::RadColumn& c) {
  ::testing::internal::CaptureStdout();
  (void)test::call_lw(c);
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

TEST(FirstCall, NoticeExactlyOnce) {
  const test::RadColumn c = test::rad_column(1013.0, 5.0);
  const std::string first = captured_call(c);
  EXPECT_EQ(first,
            " LW clear-sky calling frequency:            1\n"
            " LW cloudy-sky calling frequency:            1\n"
            "    In general, they should be 1\n");
  EXPECT_EQ(captured_call(c), "");
  EXPECT_EQ(captured_call(c), "");
}

}  // namespace
}  // namespace ostrel::longwave
