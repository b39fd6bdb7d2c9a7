// A value that is not a number inside the cloud-fraction iteration never
// passes its convergence test: the level ends in the two warnings and the
// all-or-nothing cloud, and its neighbours are not touched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "clouds/clouds_sub_ls_40.h"

namespace {

using ostrel::Column;
using ostrel::HalfColumn;
using ostrel::clouds::clouds_sub_ls_40;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(CloudsNonFinite, NaNOnASubsaturatedLevelWarnsAndFallsBack) {
  const struct {
    const char* what;
    float q, qs, qcondt;  // level 2
    const char* warnings;
    bool cloud_is_nan;  // the fallback of a water excess that is not a number
  } cases[] = {
      {"convective condensate", 0.005f, 0.010f, kNaN,
       " NO CV in CLOUDS_GNO: K,mu,qsub,qsat,n,niter:            2\n"
       "   4.99999988824129      NaN              9.99999977648258               11\n"
       "           0\n"
       " gamma,beta,error =  -0.693147180559945      NaN                    \n"
       " NaN                    \n",
       false},
      {"humidity", kNaN, 0.010f, 1.0e-4f,
       " NO CV in CLOUDS_GNO: K,mu,qsub,qsat,n,niter:            2\n"
       " NaN                      9.9999994E-02   9.99999977648258               11\n"
       "           0\n"
       " gamma,beta,error =  NaN                     NaN                    \n"
       " NaN                    \n",
       true},
      {"saturation humidity", 0.005f, kNaN, 1.0e-4f,
       " NO CV in CLOUDS_GNO: K,mu,qsub,qsat,n,niter:            2\n"
       "   4.99999988824129       9.9999994E-02 NaN                              11\n"
       "           0\n"
       " gamma,beta,error =  NaN                     NaN                    \n"
       " NaN                    \n",
       true},
  };
  for (const auto& c : cases) {
    Column R2, RS, T2, P, QCONDT, SIGSUB, CLDF, CLDQ, FTADJ, FRADJ;
    HalfColumn PH;
    float LSPREC = -1.0f;
    for (int k = 1; k <= 3; ++k) {
      T2(k) = 290.0f;
      R2(k) = 0.008f;
      RS(k) = 0.010f;
      QCONDT(k) = 0.0005f;
    }
    R2(2) = c.q;
    RS(2) = c.qs;
    QCONDT(2) = c.qcondt;
    for (int k = 1; k <= 4; ++k) PH(k) = 1000.0f - 10.0f * static_cast<float>(k - 1);
    const std::int32_t nlev = 3;
    ::testing::internal::CaptureStdout();
    clouds_sub_ls_40(nlev, R2, RS, T2, P, PH, 600.0f, QCONDT, CLDF, CLDQ, LSPREC, FTADJ, FRADJ, SIGSUB);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.warnings) << c.what;
    if (c.cloud_is_nan) {
      EXPECT_TRUE(std::isnan(CLDF(2)) && std::isnan(CLDQ(2))) << c.what;
    } else {
      EXPECT_EQ(CLDF(2), 0.0f) << c.what << ": no water above saturation, no cloud";
      EXPECT_EQ(CLDQ(2), 0.0f) << c.what;
    }
    for (const int k : {1, 3}) {
      EXPECT_EQ(CLDQ(k), 0.0005f) << c.what << ": level " << k;
      EXPECT_GT(CLDF(k), 0.0f) << c.what << ": level " << k;
      EXPECT_LT(CLDF(k), 1.0f) << c.what << ": level " << k;
    }
  }
}

}  // namespace
