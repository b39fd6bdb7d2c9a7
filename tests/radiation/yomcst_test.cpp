// The shared constants are zero until the orbit has been computed once, and
// hold their fixed values after any call. Kept in its own executable so that
// no other test has called orbite before.
#include <gtest/gtest.h>

#include "radiation/orbite.h"
#include "radiation/yomcst.h"

namespace {

using ostrel::radiation::orbite;
using ostrel::radiation::yomcst;

TEST(Yomcst, ZeroBeforeFirstOrbitThenSetWhateverTheDay) {
  EXPECT_EQ(yomcst.SECDAY, 0.0f);
  EXPECT_EQ(yomcst.OBLIQ, 0.0f);
  EXPECT_EQ(yomcst.GRAV, 0.0f);
  EXPECT_EQ(yomcst.CPDRY, 0.0f);

  for (float day : {1.0f, 81.0f, 400.0f, -12.5f}) {
    float sunlon = 0.0f;
    float sundist = 0.0f;
    orbite(day, sunlon, sundist);
    EXPECT_EQ(yomcst.SECDAY, 86400.0f) << day;
    EXPECT_EQ(yomcst.OBLIQ, 23.5f) << day;
    EXPECT_EQ(yomcst.GRAV, 9.80665f) << day;
    EXPECT_EQ(yomcst.CPDRY, 1004.7089f) << day;
    // The stored value is one unit in the last place below 1004.709.
    EXPECT_EQ(static_cast<double>(yomcst.CPDRY), 1004.708923339843750);
  }
}

}  // namespace
