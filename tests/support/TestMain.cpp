#include <gtest/gtest.h>

#include <cstdlib>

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
  // Tests never need a sound card: the audio library's null output mixes like a real device.
  // Set here rather than only in the test properties so a test program run by hand behaves the same.
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
  return RUN_ALL_TESTS();
}
