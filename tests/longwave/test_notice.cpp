// The longwave package announces itself once, on its first call.
#include <gtest/gtest.h>

#include "radiation/longwave/lw.h"
#include "tests/longwave/columns.h"

namespace ostrel::longwave {
namespace {

std::string call_lw(const test::RadColumn& c) {
  LayerD cool, cool0;
  double top, sol, top0, sol0;
  ::testing::internal::CaptureStdout();
  lw(c.CO2MMR, c.CH4MMR, c.N2OMMR, c.CFC11MMR, c.CFC12MMR, c.PPMB, c.PDP, c.PPSOL, c.PDT0, c.PEMIS, c.PTL, c.PTAVE,
     c.PWV, c.POZON, c.PAER, c.PCLDLD, c.PCLDLU, c.PVIEW, cool, cool0, top, sol, top0, sol0);
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

TEST(FirstCall, NoticeExactlyOnce) {
  const test::RadColumn c = test::rad_column(1013.0, 5.0);
  const std::string first = call_lw(c);
  EXPECT_EQ(first,
            " LW clear-sky calling frequency:            1\n"
            " LW cloudy-sky calling frequency:            1\n"
            "    In general, they should be 1\n");
  EXPECT_EQ(call_lw(c), "");
  EXPECT_EQ(call_lw(c), "");
}

}  // namespace
}  // namespace ostrel::longwave
