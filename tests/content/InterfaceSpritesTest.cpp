/*
 * Checks how the interface scale follows the drawable's size, and that a resize redraws sprites
 * without replacing them. The second test drives the global screen size, the asset folder and the
 * sprite library together, so the update has to run after each size change before a sprite is
 * looked at.
 */
#include "content/ui/InterfaceSprites.h"

#include <gtest/gtest.h>

#include "engine/core/AppPaths.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"

namespace {

struct ScaleCase {
  int width, height;
  float scale;
};

TEST(InterfaceScale, FitsTheReferenceCanvasInsideTheDrawable) {
  const ScaleCase cases[] = {
      {720, 1280, 1},      // the reference itself
      {540, 960, 0.75f},   // the default window
      {1080, 1920, 1.5f},  // the same window on a double-density display, rounded phone size
      {1440, 1280, 1},     // wide: the height decides
      {720, 2560, 1},      // tall: the width decides
      {0, 0, 1},           // no drawable yet
  };
  // The smaller of width/720 and height/1280 is expected: 1440x1280 gives 2 and 1, so 1.
  for (const ScaleCase& c : cases) {
    EXPECT_FLOAT_EQ(content::InterfaceScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

TEST(InterfaceSprites, StartUpRegistersTheShippedPicturesAndAResizeKeepsTheSameSprites) {
  engine::AppPaths::Set(THRONG_SOURCE_ASSETS, {});
  engine::Screen::SetSize(540, 960);
  content::UpdateInterfaceSprites();
  auto coin = engine::SpriteLibrary::Find("UI/coin");
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(engine::SpriteLibrary::Find("UI/button_green"), nullptr);
  // Width in texels, comparable even if the texture's own size changes.
  float pixelsBefore = coin->uv.width * static_cast<float>(coin->texture->width());

  engine::Screen::SetSize(1080, 1920);
  content::UpdateInterfaceSprites();
  EXPECT_EQ(engine::SpriteLibrary::Find("UI/coin"), coin);
  // The scale goes from 0.75 to 1.5, hence the factor 2.
  EXPECT_NEAR(coin->uv.width * static_cast<float>(coin->texture->width()), 2 * pixelsBefore, 1)
      << "rasterised again for the denser screen";
  engine::Screen::SetSize(540, 960);
}

}  // namespace
