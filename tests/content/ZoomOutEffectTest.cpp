/*
 * Plays the zoom-out effect at 30 frames a second and checks the scale of its lines: zero before
 * the start, growing over 12 frames, zero again by frame 22, about 0.73 s in.
 */
#include "content/effects/ZoomOutEffect.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

TEST(ZoomOutEffect, TheLinesAreHiddenUntilPlayedThenRushOutwardAndVanish) {
  engine::Animator* effect = content::ZoomOutEffect();
  ASSERT_NE(effect, nullptr);
  ASSERT_TRUE(effect->HasState("Effect"));
  // Plays on a copy, which leaves the object that ZoomOutEffect returned unplayed.
  auto* copy = engine::Instantiate(effect->gameObject())->GetComponent<engine::Animator>();
  engine::Transform* lines = copy->transform().Find("Lines");
  ASSERT_NE(lines, nullptr);
  engine::Runtime::Step(1.0f / 30);
  EXPECT_EQ(lines->localScale().x, 0) << "nothing shows before the camera pulls back";
  copy->Play("Effect");
  float previous = 0;
  for (int frame = 0; frame < 12; ++frame) {
    engine::Runtime::Step(1.0f / 30);
    // Strictly greater, so a frame without growth fails too.
    EXPECT_GT(lines->localScale().x, previous) << "frame " << frame << ": the ring only grows";
    previous = lines->localScale().x;
  }
  for (int frame = 0; frame < 10; ++frame) engine::Runtime::Step(1.0f / 30);
  EXPECT_EQ(lines->localScale().x, 0) << "gone once past the edges";
}

}  // namespace
