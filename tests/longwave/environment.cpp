// Every test runs in the model's floating-point environment and with the
// shared constants the orbit routine writes.
#include <gtest/gtest.h>

#include "common/fp_env.h"
#include "tests/longwave/columns.h"

namespace {

class ModelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ostrel::common::set_flush_to_zero();
    ostrel::longwave::test::set_yomcst();
  }
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ModelEnvironment);

}  // namespace
