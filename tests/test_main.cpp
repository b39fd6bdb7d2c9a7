// The main program of every test executable. The tests run in the model's
// floating-point environment, set before anything else as ostrel sets it at
// start-up: denormal results are flushed to zero and denormal operands read
// as zero.
#include <gtest/gtest.h>

#include "common/fp_env.h"

int main(int argc, char** argv) {
  ostrel::common::set_flush_to_zero();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
