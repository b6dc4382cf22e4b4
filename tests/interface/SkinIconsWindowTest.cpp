/*
 * Loads the whole game scene in a window and steps it until every skin icon is rendered, then
 * checks the icons at both ends: as pixels in their texture, and as images in the panels that show
 * them. The fixture owns the window, the pipeline and the scratch data folder, and each test
 * starts once the icon renderer reports done. Measure reduces an icon to a few numbers, which the
 * first test holds to limits. The other two open a panel, step frames and look at the sprites its
 * images carry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "content/GameScenes.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/SkinIconRenderer.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScratchDirectory.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/ui/NewSkinPanel.h"
#include "game/ui/UIPanelManager.h"

namespace {

// The game scene as the app builds it, in a window, with its skin icons rendered.
class SkinIconsInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowSettings settings;
    settings.vsync = false;
    std::string error;
    window = engine::Window::Open(settings, error);
    ASSERT_NE(window, nullptr) << error;
    pipeline = std::make_unique<engine::RenderPipeline>();
    engine::AppPaths::Set(THRONG_SOURCE_ASSETS, dir.path());
    engine::Prefs::Open(dir.path());
    game::BaseArchive<>::UseFolders(dir.path(), THRONG_SOURCE_ASSETS);
    game::ConfigControl::ResetForTests();
    previous = engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::LocalDateTime{2026, 6, 1, 12}));
    engine::Random::InitState(3);
    engine::Application::ResetQuit();
    engine::Application::set_headless(false);
    content::SceneOptions options;
    options.deterministic = true;
    content::RegisterScenes(options);
    content::UpdateInterfaceSprites();
    ASSERT_NE(engine::SceneManager::LoadScene(content::kGameScene), nullptr);
    // Up to 120 frames, 4 seconds of game time, are allowed for the icons. The null test comes
    // first because the lookup may find no renderer yet, and the assertion after the loop tells a
    // finished run from one that ran out of frames.
    for (int frame = 0; frame < 120 && !(icons() && icons()->done()); ++frame) Frame();
    ASSERT_TRUE(icons() && icons()->done());
  }
  void TearDown() override {
    // The scene goes first, while the record, the clock and the window it ran with are still in
    // place; the pipeline goes before the window it was made after.
    engine::Runtime::Reset();
    engine::Prefs::Close();
    engine::Clock::Set(previous);
    game::ConfigControl::ResetForTests();
    pipeline.reset();
    window.reset();
  }
  // The step is a fixed thirtieth of a second, so 60 calls are 2 seconds of game time however fast
  // the machine draws.
  void Frame() {
    window->PumpEvents();
    engine::Runtime::Step(1.0f / 30);
    pipeline->Render();
  }
  static content::SkinIconRenderer* icons() { return engine::FindObjectOfType<content::SkinIconRenderer>(); }

  // Members are destroyed in reverse order, so the folder outlasts everything declared below it.
  ScratchDirectory dir;
  std::shared_ptr<engine::WallClock> previous;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderPipeline> pipeline;
};

// What an icon's pixels hold: how much of it is opaque, how tall the opaque figure stands in the
// middle column, whether its rim is clear, and its mean opaque colour.
struct IconPixels {
  float opaqueShare = 0;
  float figureHeight = 0;  // share of the icon's height
  float rimAlpha = 0;      // the largest alpha on the outermost ring
  engine::Color mean;
};

IconPixels Measure(const engine::Sprite& sprite) {
  const engine::Texture& t = *sprite.texture;
  // The sprite is a part of a larger texture, so its 0 to 1 coordinates are scaled to texels.
  // Rounding matters: a product of 255.99998 would be cut to 255 and take in a column of the
  // neighbouring icon.
  const int x0 = static_cast<int>(std::lround(sprite.uv.x * t.width()));
  const int y0 = static_cast<int>(std::lround(sprite.uv.y * t.height()));
  const int w = static_cast<int>(std::lround(sprite.uv.width * t.width()));
  const int h = static_cast<int>(std::lround(sprite.uv.height * t.height()));
  IconPixels m;
  // These start crossed over, so an icon with no opaque pixel in the middle strip leaves highest
  // below lowest and gets height 0.
  int opaque = 0, lowest = h, highest = -1;
  float r = 0, g = 0, b = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      engine::Color c = t.GetPixel(x0 + x, y0 + y);
      // The rim is read before the opacity cut below, so even a faint alpha there counts.
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) m.rimAlpha = std::max(m.rimAlpha, c.a);
      if (c.a < 0.9f) continue;
      ++opaque;
      r += c.r, g += c.g, b += c.b;
      // The strip is about a quarter of the width: for w = 128 it takes columns 49 to 79. Only its
      // end rows are kept, so a gap within the figure doesn't lower the height.
      if (std::abs(x - w / 2) < w / 8) lowest = std::min(lowest, y), highest = std::max(highest, y);
    }
  }
  m.opaqueShare = static_cast<float>(opaque) / static_cast<float>(w * h);
  // Both end rows belong to the figure, hence the + 1: rows 10 to 109 of 128 give 100 / 128, about
  // 0.78.
  m.figureHeight = highest >= lowest ? static_cast<float>(highest - lowest + 1) / static_cast<float>(h) : 0;
  if (opaque) m.mean = {r / opaque, g / opaque, b / opaque, 1};
  return m;
}

TEST_F(SkinIconsInAWindow, EverySkinHasAStandingCharacterOnATransparentBackground) {
  std::vector<game::SkinValue> rows = game::ConfigControl::instance()->SkinConf().GetAllValue();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(icons()->iconCount(), static_cast<int>(rows.size()));
  std::vector<engine::Color> means;
  for (const game::SkinValue& row : rows) {
    SCOPED_TRACE(row.img);
    auto sprite = engine::SpriteLibrary::Find("SkinIcon/" + row.img);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size.x, content::SkinIconRenderer::kIconSize);
    IconPixels m = Measure(*sprite);
    EXPECT_LT(m.rimAlpha, 0.05f) << "the background is transparent";
    EXPECT_GT(m.opaqueShare, 0.08f) << "a character fills a good part of it";
    EXPECT_LT(m.opaqueShare, 0.6f) << "and stands free";
    EXPECT_GT(m.figureHeight, 0.6f) << "head to feet";
    // Each icon is compared with those before it and added afterwards, so no icon meets itself.
    // The distance sums three channels, and two icons with different patterns but equal mean
    // colours would count as the same.
    for (const engine::Color& other : means) {
      float d = std::abs(other.r - m.mean.r) + std::abs(other.g - m.mean.g) + std::abs(other.b - m.mean.b);
      EXPECT_GT(d, 0.01f) << "each skin's icon is its own";
    }
    means.push_back(m.mean);
  }
  EXPECT_EQ(engine::FindObjectOfType<content::SkinIconRenderer>()->atlas()->isRenderTarget(), false)
      << "the icons keep their pixels when no camera draws any more";
}

TEST_F(SkinIconsInAWindow, TheShopShowsTheRenderedIcons) {
  game::PlayerData& data = game::PlayerData::Instance();
  data.SetGoldNum(1250, false);
  data.SetContinueLogin(3);
  data.SetPlayerLevel(4);
  data.AddSkinColloectNum(6);
  for (int frame = 0; frame < 60; ++frame) Frame();  // the match scene settles
  game::UIPanelManager::Instance()->OpenPanel(game::PanelName::SkinShopPanel, {3});
  for (int frame = 0; frame < 60; ++frame) Frame();  // the camera glides to the shop's framing
  const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "shop.png";
  std::string error;
  // The picture is for a person to look at; the test checks only that it could be written.
  ASSERT_TRUE(window->SaveScreenshot(shot.string(), error)) << error;
  // The first tile's icon in the grid: transparent round the character, so the card shows through.
  auto* shop = game::UIPanelManager::Instance()->GetPanel(game::PanelName::SkinShopPanel);
  ASSERT_NE(shop, nullptr);
  auto images = shop->gameObject().GetComponentsInChildren<engine::Image>();
  int shown = 0;
  for (engine::Image* image : images) {
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test.
    if (image->sprite() && image->sprite()->name.rfind("SkinIcon/", 0) == 0 && image->enabled()) ++shown;
  }
  EXPECT_EQ(shown, icons()->iconCount()) << "every tile shows its icon";
}

TEST_F(SkinIconsInAWindow, TheNewSkinPopUpShowsTheRenderedIcon) {
  for (int frame = 0; frame < 30; ++frame) Frame();
  // The argument is text here, and the sprite name expected below belongs to this very value, so
  // the two change together.
  game::UIPanelManager::Instance()->OpenPanel(game::PanelName::NewSkinPanel, {std::string("9")});
  for (int frame = 0; frame < 10; ++frame) Frame();
  auto* pop =
      static_cast<game::NewSkinPanel*>(game::UIPanelManager::Instance()->GetPanel(game::PanelName::NewSkinPanel));
  ASSERT_NE(pop, nullptr);
  ASSERT_TRUE(pop->img_icon && pop->img_icon->sprite());
  EXPECT_EQ(pop->img_icon->sprite()->name, "SkinIcon/Forest");
  EXPECT_TRUE(pop->img_icon->enabled());
  std::string error;
  EXPECT_TRUE(window->SaveScreenshot((std::filesystem::path(::testing::TempDir()) / "new-skin.png").string(), error))
      << error;
}

}  // namespace
