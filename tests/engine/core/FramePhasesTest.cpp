#include "engine/core/FramePhases.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using engine::FramePhases;

namespace {

// Phases are told apart by name, each keeps its time until taken, and names past the last slot share
// it rather than write past the table.
TEST(FramePhases, EachNameKeepsItsOwnTimeUntilTaken) {
  const int physics = FramePhases::Slot("test.physics");
  const int pairing = FramePhases::Slot("test.pairing", true);
  EXPECT_NE(physics, pairing);
  EXPECT_EQ(FramePhases::Slot("test.physics"), physics);
  EXPECT_EQ(FramePhases::Name(pairing), "test.pairing");
  EXPECT_FALSE(FramePhases::BesideTheStep(physics));
  EXPECT_TRUE(FramePhases::BesideTheStep(pairing));

  FramePhases::Add(physics, std::chrono::microseconds(1500));
  FramePhases::Add(physics, std::chrono::microseconds(500));
  FramePhases::Add(pairing, std::chrono::milliseconds(3));
  EXPECT_DOUBLE_EQ(FramePhases::TakeMs(physics), 2.0);
  EXPECT_DOUBLE_EQ(FramePhases::TakeMs(physics), 0.0) << "taken once";
  EXPECT_DOUBLE_EQ(FramePhases::TakeMs(pairing), 3.0);

  for (int i = 0; i < FramePhases::kMaxPhases + 2; ++i) {
    int slot = FramePhases::Slot("test.more" + std::to_string(i));
    EXPECT_GE(slot, 0);
    EXPECT_LT(slot, FramePhases::kMaxPhases);
  }
  EXPECT_EQ(FramePhases::count(), FramePhases::kMaxPhases);
}

}  // namespace
