/*
 * Checks how anchors, pivot, position, size, rotation and scale become a rectangle on the screen,
 * and how the canvas scale is chosen. The tests build elements under the fixture's root, set them
 * through RectOf and compare ScreenRect's result in drawable pixels. Inputs are in reference
 * pixels, so most expected values are multiplied by kScale, 0.5 on the fixture's 540 x 960
 * drawable. Tests that resize the screen work out their numbers from the new size instead.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using engine::Rect;
using engine::RectOf;
using engine::Vector2;
using testing_support::ExpectRectNear;

namespace {

class RectTransformTest : public testing_support::UiFixture {};

// The parent is 400 x 200 reference pixels in the middle of the 1080 x 1920 canvas, so its lower
// left corner is at (340, 860) reference pixels, (170, 430) drawable pixels.
TEST_F(RectTransformTest, AnchorsPivotsPositionAndSizePlaceTheRectangle) {
  // The size is the anchor span plus sizeDelta, and the pivot sits at its own fraction of that
  // span, moved by position. In the upper right row the anchors meet at (400, 200), position moves
  // the pivot to (390, 180), and a pivot of (1, 1) puts the lower left corner at (390 - 100, 180 -
  // 50) = (290, 130).
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // reference pixels, relative to the parent's lower left corner
  } cases[] = {
      {"pinned at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
      {"pivot at the lower left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {200, 100, 100, 50}},
      {"pinned to the upper right, moved in", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {290, 130, 100, 50}},
      {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
      {"stretched with a margin of 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 360, 160}},
      {"stretched across the top, 30 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 170, 400, 30}},
      {"the right half, pivot off centre", {0.5f, 0}, {1, 1}, {0.25f, 0.5f}, {10, 0}, {0, 0}, {210, 0, 200, 200}},
  };
  engine::SceneObject* parent = Element("parent", root, {400, 200});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject* child = Element(c.what, parent);
    auto& rt = RectOf(*child);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.set_pivot(c.pivot);
    rt.set_anchoredPosition(c.position);
    rt.set_sizeDelta(c.sizeDelta);
    Rect e = c.expected;
    ExpectRectNear(ScreenRect(child),
                   {(340 + e.x) * kScale, (860 + e.y) * kScale, e.width * kScale, e.height * kScale});
  }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersDistancesFromTheirAnchors) {
  engine::SceneObject* parent = Element("parent", root, {400, 200});
  auto& rt = RectOf(*Element("child", parent));
  rt.SetAnchors({0, 0}, {1, 1});
  // With an off-centre pivot, moving one corner has to change size and position in unequal shares.
  // The result is still 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140 high.
  rt.set_pivot({0.3f, 0.8f});
  rt.set_offsetMin({10, 20});
  rt.set_offsetMax({-30, -40});
  EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
  ExpectRectNear(ScreenRect(&rt.gameObject()), {(340 + 10) * kScale, (860 + 20) * kScale, 360 * kScale, 140 * kScale});
}

TEST_F(RectTransformTest, RotationAndScaleTurnAboutThePivotAndHitTestingFollows) {
  auto& rt = RectOf(*Element("bar", root, {200, 20}));
  rt.set_localRotation(90);
  rt.set_localScale({2, 1});
  Rect r = ScreenRect(&rt.gameObject());
  // 400 x 20 turned upright round the canvas's centre (540, 960) reference pixels.
  ExpectRectNear(r, {(540 - 10) * kScale, (960 - 200) * kScale, 20 * kScale, 400 * kScale});
  // This point is 180 reference pixels above the centre: inside the scaled half length of 200, but
  // outside the unscaled 100. The next one is 180 to the right, where the upright bar reaches just
  // 10.
  EXPECT_TRUE(rt.ContainsScreenPoint({270, 480 + 90}));
  EXPECT_FALSE(rt.ContainsScreenPoint({270 + 90, 480})) << "the unrotated extent no longer counts";
}

TEST_F(RectTransformTest, ScalerKeepsProportionsFromSmallScreensTo4K) {
  // A match of 0 takes the width's ratio to 1080, a match of 1 the height's ratio to 1920. For
  // 2160 x 960 the ratios are 2 and 0.5, whose geometric mean is 1; an arithmetic mean would give
  // 1.25.
  struct Case {
    engine::Vector2 screen;
    float match;
    float scale;
  } cases[] = {
      {{540, 960}, 0, 0.5f},    {{1080, 1920}, 0, 1},   {{2160, 3840}, 0, 2}, {{1080, 2400}, 0, 1},
      {{1080, 2400}, 1, 1.25f}, {{2160, 960}, 0.5f, 1},  // twice as wide, half as high: the blend keeps 1
  };
  auto* scaler = root->GetComponent<engine::CanvasScaler>();
  for (const Case& c : cases) {
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
  // FitInside takes the smaller ratio: min(2, 1) = 1, then min(0.5, 1) = 0.5.
  scaler->mode = engine::CanvasScaler::ScaleMode::FitInside;
  EXPECT_NEAR(scaler->ScaleFor({2160, 1920}), 1, 1e-4f) << "a wide screen fits the height";
  EXPECT_NEAR(scaler->ScaleFor({540, 1920}), 0.5f, 1e-4f) << "a tall one the width";
  scaler->mode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // The canvas follows a change of drawable size: the same element covers the same share of it.
  engine::SceneObject* half = Element("half", root);
  RectOf(*half).SetAnchors({0, 0}, {0.5f, 1});
  RectOf(*half).set_sizeDelta({0, 0});
  scaler->matchWidthOrHeight = 0;
  engine::Screen::SetSize(2160, 3840);
  ExpectRectNear(ScreenRect(half), {0, 0, 1080, 3840});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
}

TEST_F(RectTransformTest, AStillTreeIsNotLaidOutAgain) {
  engine::SceneObject* parent = Element("parent", root, {400, 200});
  engine::SceneObject* child = Element("child", parent);
  // Lays out the new elements first, so the versions recorded next belong to a settled tree.
  engine::CanvasSystem::Update();
  uint64_t parentVersion = RectOf(*parent).geometryVersion(), childVersion = RectOf(*child).geometryVersion();
  for (int i = 0; i < 3; ++i) engine::CanvasSystem::Update();
  EXPECT_EQ(RectOf(*parent).geometryVersion(), parentVersion);
  EXPECT_EQ(RectOf(*child).geometryVersion(), childVersion);
  RectOf(*parent).set_anchoredPosition({5, 0});
  engine::CanvasSystem::Update();
  EXPECT_NE(RectOf(*parent).geometryVersion(), parentVersion);
  EXPECT_NE(RectOf(*child).geometryVersion(), childVersion) << "moving the parent moves the child";
}

// A pop-up hidden while the window changed shape is laid out on the new shape when it shows again,
// down to its innermost element.
TEST_F(RectTransformTest, AnElementHiddenThroughAResizeFitsTheNewScreenWhenShown) {
  engine::SceneObject* popup = Element("popup", root);
  RectOf(*popup).SetAnchors({0, 0}, {1, 1});
  RectOf(*popup).set_sizeDelta({0, 0});
  engine::SceneObject* corner = Element("corner", popup, {100, 100});
  RectOf(*corner).SetAnchors({1, 1}, {1, 1});
  RectOf(*corner).set_pivot({1, 1});
  // This layout gives both elements geometry for the old screen, which goes stale while the pop-up
  // is inactive. The new scale is 960 / 1080, so the corner's 100 units become about 88.9 pixels.
  engine::CanvasSystem::Update();
  popup->SetActive(false);
  engine::Screen::SetSize(960, 540);
  engine::CanvasSystem::Update();
  popup->SetActive(true);
  engine::CanvasSystem::Update();
  ExpectRectNear(ScreenRect(popup), {0, 0, 960, 540});
  ExpectRectNear(ScreenRect(corner),
                 {960 - 100 * 960.0f / 1080, 540 - 100 * 960.0f / 1080, 100 * 960.0f / 1080, 100 * 960.0f / 1080});
}

}  // namespace
