/*
 * Draws a small scene through a camera that writes to a 64 by 64 texture instead of the window,
 * then checks the pixels. PictureCamera puts a red box on a layer of its own at x = 100 and aims a
 * camera at it, so a screen camera at the origin can be added without the two views mixing. Two
 * tests ask for a read-back before Render and sample the texture itself; the last one shows the
 * texture on a quad and samples the window.
 */
#include <gtest/gtest.h>

#include "RenderWindow.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"

using namespace engine;
using testing_support::RenderWindow;

namespace {

constexpr int kPictureLayer = 8;  // what only the picture's camera sees
constexpr int kTargetSize = 64;

class RenderTarget : public RenderWindow {
 protected:
  void SetUp() override {
    RenderWindow::SetUp();
    // The base SetUp resets RenderSettings, so this has to come after it to last.
    RenderSettings::fog = false;
    target = std::make_shared<RenderTexture>(kTargetSize, kTargetSize);
    target->name = "picture";
  }
  MeshRenderer* Add(Color color, Vector3 position, int layer, std::shared_ptr<Mesh> mesh = Primitives::Box(),
                    std::shared_ptr<Texture> texture = nullptr) {
    SceneObject* o = SceneObject::Create("thing");
    o->set_layer(layer);
    o->transform().set_position(position);
    auto material = std::make_shared<Material>(Shader::Find(BuiltinShaders::kUnlit));
    material->set_color(color);
    if (texture) material->set_mainTexture(std::move(texture));
    auto* r = o->AddComponent<MeshRenderer>();
    r->set_mesh(std::move(mesh));
    r->set_sharedMaterial(material);
    return r;
  }
  // A camera looking at a red box from the front, drawing into the target.
  Camera* PictureCamera(Color background) {
    Add(Color::red(), {100, 0, 0}, kPictureLayer);
    Camera* c = MakeCamera({100, 0, -3}, {100, 0, 0});
    // MakeCamera marks its camera as main; this one must not pass for the screen's.
    c->isMainCamera = false;
    c->targetTexture = target;
    c->cullingMask = 1u << kPictureLayer;
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = background;
    // At 3 units away a 40 degree view covers 2 * 3 * tan(20) = about 2.2 units, which leaves a
    // margin round the box for the corner checks.
    c->fieldOfView = 40;
    return c;
  }
  Color Picture(int x, int y) const { return target->GetPixel(x, y); }

  std::shared_ptr<RenderTexture> target;
};

TEST_F(RenderTarget, ACameraDrawsIntoItsTextureWithATransparentBackgroundAndReadsItBack) {
  PictureCamera(Color::clear());
  // Asked for before Render because the request is served by that frame: afterwards the count is 1
  // and nothing is pending.
  target->RequestReadBack();
  Render("render-target");
  ASSERT_EQ(target->readBackCount(), 1);
  EXPECT_FALSE(target->readBackPending());
  Color centre = Picture(kTargetSize / 2, kTargetSize / 2);
  EXPECT_TRUE(Near(centre, Color::red())) << centre;
  // Near ignores alpha, so it needs a check of its own.
  EXPECT_NEAR(centre.a, 1, 0.01f) << "the box is opaque";
  for (auto [x, y] :
       {std::pair{0, 0}, {kTargetSize - 1, 0}, {0, kTargetSize - 1}, {kTargetSize - 1, kTargetSize - 1}}) {
    EXPECT_NEAR(Picture(x, y).a, 0, 0.01f) << "corner " << x << "," << y << " is transparent";
  }
  // With no screen camera the screen still gets its sky, untouched by the picture.
  EXPECT_TRUE(Near(Pixel(kWidth / 2.0f, kHeight / 2.0f), RenderSettings::skyColor));

  Render();
  EXPECT_EQ(target->readBackCount(), 1) << "a read-back is one-off";
}

TEST_F(RenderTarget, ClearColoursKeepTheirAlphaOnlyInATexture) {
  struct Case {
    CameraClearFlags flags;
    Color background;
    Color expected;
  };
  const Case cases[] = {
      {CameraClearFlags::SolidColor, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {CameraClearFlags::SolidColor, {0, 0, 1, 1}, {0, 0, 1, 1}},
      {CameraClearFlags::SolidColor, {0, 1, 0, 0.5f}, {0, 1, 0, 0.5f}},
      {CameraClearFlags::Skybox,
       {0, 0, 0, 0},
       {RenderSettings::skyColor.r, RenderSettings::skyColor.g, RenderSettings::skyColor.b, 1}},
  };
  // The camera and texture are reused, so each case must ask for its own read-back. Pixel (1, 1)
  // lies outside the box and shows only the clear colour. The skybox case has a background alpha
  // of 0 but expects 1, as the sky is opaque.
  Camera* camera = PictureCamera(Color::clear());
  for (const Case& c : cases) {
    camera->clearFlags = c.flags;
    camera->backgroundColor = c.background;
    target->RequestReadBack();
    Render();
    Color corner = Picture(1, 1);
    EXPECT_TRUE(Near(corner, c.expected)) << corner << " for " << c.background;
    EXPECT_NEAR(corner.a, c.expected.a, 0.01f) << c.background;
  }
}

TEST_F(RenderTarget, TheScreenShowsThePictureDrawnThisFrame) {
  Camera* picture = PictureCamera(Color::clear());
  picture->depth = 10;  // even a higher depth draws before the screen's cameras
  Camera* screen = MakeCamera({0, 0, -3}, {0, 0, 0});
  // Hides the box itself from this camera. The quad is white, so red at the centre can only have
  // come through the texture.
  screen->cullingMask = ~(1u << kPictureLayer);
  screen->clearFlags = CameraClearFlags::SolidColor;
  screen->backgroundColor = Color::blue();
  // A white quad facing the screen camera, textured with the picture.
  Add(Color::white(), {0, 0, 0}, 0, Primitives::Quad({2, 2}), target);
  Render("render-target-shown");
  EXPECT_TRUE(Near(PixelAt(*screen, {0, 0, 0}), Color::red())) << PixelAt(*screen, {0, 0, 0});
  EXPECT_TRUE(Near(Pixel(2, 2), Color::blue())) << "the screen camera cleared its own background";
  EXPECT_EQ(picture->pixelWidth(), kTargetSize) << "the picture camera's rect is a part of its texture";
}

}  // namespace
