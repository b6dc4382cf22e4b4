/*
 * Checks how a canvas's graphics are gathered into draw batches and when that data is rebuilt.
 * Each test builds a small tree under the fixture's root, calls CanvasSystem::Prepare, and reads
 * the batches, the graphics count in stats() or the version number. Panel supplies the common
 * scene, so the expected counts start from one panel image plus two graphics a row.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using engine::CanvasSystem;
using engine::SceneObject;

namespace {

class BatchTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The atlas is made first because MakeSprite is handed it; the panel and its icons then share
    // one texture, which lets them join a batch.
    atlas = std::make_shared<engine::Texture>(256, 256);
    icon = MakeSprite({64, 64}, {}, atlas);
  }
  // A panel of `rows` rows, each an icon from the shared atlas beside a label.
  SceneObject* Panel(int rows) {
    SceneObject* panel = Element("panel", root, {800, 1600});
    ImageOn(panel, icon);
    for (int i = 0; i < rows; ++i) {
      float y = 700.0f - 100.0f * static_cast<float>(i);
      ImageOn(Element("icon", panel, {64, 64}, {-300, y}), icon);
      Element("label", panel, {500, 64}, {100, y})->AddComponent<engine::Text>()->set_text("Row");
    }
    return panel;
  }
  std::shared_ptr<engine::Texture> atlas;
  std::shared_ptr<const engine::Sprite> icon;
};

TEST_F(BatchTest, ImagesFromOneAtlasAndTextsInterleavedDrawInOneBatch) {
  Panel(10);
  const engine::OverlayDrawData& data = CanvasSystem::Prepare();
  // One panel image, ten icons and ten labels: 1 + 10 + 10 = 21.
  EXPECT_EQ(CanvasSystem::stats().graphics, 21);
  EXPECT_EQ(data.batches.size(), 1u);
  EXPECT_EQ(data.batches[0].image, atlas.get());
  EXPECT_NE(data.batches[0].glyphs, nullptr);
}

TEST_F(BatchTest, AnotherTextureOrAMaskStartsABatchAndInvisibleGraphicsDrawNothing) {
  SceneObject* panel = Panel(3);
  SceneObject* other = Element("other", panel, {50, 50});
  ImageOn(other, MakeSprite({16, 16}));  // a texture of its own
  SceneObject* clipped = Element("clipped", panel, {200, 200});
  clipped->AddComponent<engine::RectMask>();
  ImageOn(Element("inside", clipped), icon);
  SceneObject* hidden = Element("hidden", panel);
  ImageOn(hidden, icon)->set_color({1, 1, 1, 0});
  const engine::OverlayDrawData& data = CanvasSystem::Prepare();
  // The atlas graphics, the sprite with its own texture, then the masked icon, which returns to
  // the atlas but needs clipping. An ASSERT, since batches[2] is read below.
  ASSERT_EQ(data.batches.size(), 3u);
  EXPECT_FALSE(data.batches[0].clipped);
  EXPECT_TRUE(data.batches[2].clipped);
  EXPECT_EQ(CanvasSystem::stats().graphics, 1 + 6 + 1 + 1) << "the clear one is left out";
  EXPECT_NE(CanvasSystem::Raycast(Centre(hidden)), nullptr) << "but still takes pointers";
}

TEST_F(BatchTest, ACanvasInsideAnotherDrawsWithItOnceAndAHiddenCanvasNotAtAll) {
  SceneObject* panel = Panel(0);
  SceneObject* nested = Element("nested", panel);
  nested->AddComponent<engine::Canvas>();
  ImageOn(Element("inside", nested), icon);
  CanvasSystem::Prepare();
  // The panel's image and the nested icon make 2; drawing the nested canvas a second time on its
  // own would give 3.
  EXPECT_EQ(CanvasSystem::stats().graphics, 2);

  SceneObject* other = SceneObject::Create("Hidden canvas");
  other->AddComponent<engine::Canvas>();
  ImageOn(Element("unseen", other), icon);
  other->SetActive(false);
  CanvasSystem::Prepare();
  EXPECT_EQ(CanvasSystem::stats().graphics, 2);
}

TEST_F(BatchTest, AStillInterfaceKeepsItsDrawDataAndAChangeRebuildsIt) {
  SceneObject* panel = Panel(5);
  uint64_t version = CanvasSystem::Prepare().version;
  EXPECT_EQ(CanvasSystem::Prepare().version, version);
  // Panel adds each row's icon before its label, so child 0 is the first icon and child 1 the
  // first label.
  panel->transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->set_color(engine::Color::red());
  EXPECT_NE(CanvasSystem::Prepare().version, version);
  version = CanvasSystem::Prepare().version;
  panel->transform().GetChild(1)->gameObject().GetComponent<engine::Text>()->set_text("Changed");
  EXPECT_NE(CanvasSystem::Prepare().version, version);
}

}  // namespace
