/*
 * Steps the runtime at 30 frames a second to check that each activation of a notice starts its
 * scale effect and its hide countdown afresh.
 */
#include "game/ui/PopNotice.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace {

void Frames(int n) {
  for (int i = 0; i < n; ++i) engine::Runtime::Step(1.0f / 30);
}

TEST(PopNotice, EachShowingPopsInAndStaysItsFullTimeFromTheLatestShowing) {
  engine::SceneObject* notice = engine::SceneObject::Create("Notice");
  notice->SetActive(false);
  auto* pop = notice->AddComponent<game::PopNotice>();
  pop->seconds = 1;
  pop->popScale = 1.5f;
  engine::RectTransform& rect = engine::RectOf(*notice);

  notice->SetActive(true);
  Frames(2);
  EXPECT_GT(rect.localScale().x, 1.05f) << "still popping in";
  EXPECT_EQ(rect.localScale().x, rect.localScale().y);
  Frames(13);  // 0.5 s
  EXPECT_EQ(rect.localScale().x, 1) << "settled";
  notice->SetActive(false);
  notice->SetActive(true);  // shown again before it went
  Frames(2);
  EXPECT_GT(rect.localScale().x, 1.05f) << "pops in again";
  // Counted from the first showing this ends at frame 40, past its end at 30, but only at frame 25
  // of the second. Ten more make 35, past the second end.
  Frames(23);  // past when the first showing would have hidden
  EXPECT_TRUE(notice->activeSelf());
  Frames(10);
  EXPECT_FALSE(notice->activeSelf()) << "hidden a full second after the latest showing";
}

}  // namespace
