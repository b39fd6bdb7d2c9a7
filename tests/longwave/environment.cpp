// Every test runs with the shared constants the orbit routine writes.
#include <gtest/gtest.h>

#include "tests/longwave/columns.h"

namespace {

class SharedConstants : public ::testing::Environment {
 public:
  void SetUp() override { ostrel::longwave::test::set_yomcst(); }
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SharedConstants);

}  // namespace
