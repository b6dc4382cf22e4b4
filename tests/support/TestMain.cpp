#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// Every test starts with an empty world, so no test sees another's objects.
class FreshWorld : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { engine::Runtime::Reset(); }
  void OnTestEnd(const ::testing::TestInfo&) override { engine::Runtime::Reset(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
  return RUN_ALL_TESTS();
}
