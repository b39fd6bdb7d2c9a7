// The model runs with denormals flushed to zero; so do these tests.
#include <gtest/gtest.h>

#include "common/fp_env.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ostrel::common::set_flush_to_zero();
  return RUN_ALL_TESTS();
}
