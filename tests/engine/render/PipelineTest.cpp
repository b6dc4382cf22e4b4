/*
 * Draws small scenes in a real window and compares pixels and draw statistics with what the scene
 * should give. The usual path is to place a camera, add renderers, call Render(), then read
 * colours with PixelAt() or counts from pipeline->stats(). Fog is a global render setting, so
 * tests that expect plain colours switch it off first. Together they cover batching, transparent
 * order, fading, light and fog, shadows, texture storage, particles and shader compilation.
 */
#include <gtest/gtest.h>

#include "RenderWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

using namespace engine;
using testing_support::RenderWindow;

namespace {

class Pipeline : public RenderWindow {
 protected:
  // Without a mesh argument this adds a box centred on the position.
  MeshRenderer* Add(const std::shared_ptr<Material>& material, Vector3 position,
                    std::shared_ptr<Mesh> mesh = Primitives::Box()) {
    SceneObject* o = SceneObject::Create("thing");
    o->transform().set_position(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->set_mesh(std::move(mesh));
    r->set_sharedMaterial(material);
    return r;
  }
  // Unlit colours reach the screen without shading, so a test can compare them directly. The
  // shader argument swaps in the transparent version where blending is under test.
  static std::shared_ptr<Material> Unlit(Color c, const char* shader = BuiltinShaders::kUnlit) {
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->set_color(c);
    return m;
  }
};

TEST_F(Pipeline, ABoxShowsUpWhereTheCameraConversionsSay) {
  RenderSettings::fog = false;
  Camera* cam = MakeCamera({0, 6, -10}, {0, 0, 0});
  Vector3 boxAt{1.5f, 0.5f, 2};
  Add(Unlit(Color::red()), boxAt);
  Render("box");
  EXPECT_TRUE(Near(PixelAt(*cam, boxAt), Color::red())) << PixelAt(*cam, boxAt);
  EXPECT_TRUE(Near(PixelAt(*cam, {-3, 0, 2}), RenderSettings::skyColor)) << "elsewhere the sky";
  // The screen point of the box's right face edge: just inside is red, just outside is sky.
  Vector3 inside = cam->WorldToScreenPoint({boxAt.x + 0.45f, boxAt.y, boxAt.z - 0.5f});
  Vector3 outside = cam->WorldToScreenPoint({boxAt.x + 0.6f, boxAt.y, boxAt.z - 0.5f});
  EXPECT_TRUE(Near(Pixel(inside.x, inside.y), Color::red()));
  EXPECT_TRUE(Near(Pixel(outside.x, outside.y), RenderSettings::skyColor));
  EXPECT_EQ(pipeline->stats().drawCalls, 1);
}

TEST_F(Pipeline, ThousandsOfCharactersInSeveralColoursCostOneDrawCallPerMesh) {
  RenderSettings::fog = false;
  Camera* cam = MakeCamera({0, 60, -40}, {0, 0, 0});
  auto crowd = Unlit(Color::white());
  auto other = Unlit(Color::green());
  auto body = Primitives::Box({0.95f, 1.6f, 0.95f});
  std::vector<MeshRenderer*> members;
  for (int i = 0; i < 3000; ++i) {
    // The crowd fills 60 columns and 50 rows, one unit apart. Bodies 0.95 wide leave a small gap
    // between neighbours, and half their height of 1.6 puts them on the ground.
    float x = static_cast<float>(i % 60) - 30, z = static_cast<float>(i / 60) - 25;
    members.push_back(Add(i < 2000 ? crowd : other, {x, 0.8f, z}, body));
  }
  // One crowd wears red through property blocks, another green through a material that differs
  // only in its colour: all three share one draw.
  MaterialPropertyBlock red;
  red.SetColor("_Color", Color::red());
  // Members 0 to 999 turn red by block, 1000 to 1999 stay white, and 2000 to 2999 are green by
  // material.
  for (int i = 0; i < 1000; ++i) members[static_cast<size_t>(i)]->SetPropertyBlock(red);
  Render("crowd");
  EXPECT_EQ(pipeline->stats().drawCalls, 1);
  // Members out of view are culled, so the drawn count depends on the camera, but the sum must
  // account for the whole crowd.
  EXPECT_EQ(pipeline->stats().instances + pipeline->stats().culled, 3000);
  // One member from each colour group. Number 530 stands in column 50 and row 8, at x = 20 and z =
  // -17; number 1530 stands at the centre of the view.
  EXPECT_TRUE(Near(PixelAt(*cam, members[530]->transform().position()), Color::red()));
  EXPECT_TRUE(Near(PixelAt(*cam, members[1530]->transform().position()), Color::white()));
  EXPECT_TRUE(Near(PixelAt(*cam, members[2530]->transform().position()), Color::green()));
  EXPECT_EQ(crowd->color(), Color::white()) << "the shared material is untouched";
}

TEST_F(Pipeline, SortingOrderAndQueueDecideWhichTransparentQuadIsOnTop) {
  RenderSettings::fog = false;
  struct Case {
    int redOrder, blueOrder, redQueue, blueQueue;
    bool redOnTop;
  } cases[] = {
      {1, 0, 3000, 3000, true},   {0, 1, 3000, 3000, false},  // order in layer
      {0, 0, 3100, 3000, true},   {0, 0, 3000, 3100, false},  // then render queue
      {-1, 0, 3100, 3000, false},                             // order beats queue
      {0, 0, 3000, 3000, true},                               // then distance: red is nearer
  };
  for (const Case& c : cases) {
    // Clears the previous case's quads, which would otherwise blend into this one. The camera goes
    // with them and is made again.
    Runtime::Reset();
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    // At alpha 0.5 the quad drawn last keeps half its colour and the one beneath a quarter, so
    // comparing red with blue tells which was drawn on top.
    auto redMat = Unlit({1, 0, 0, 0.5f}, BuiltinShaders::kUnlitTransparent);
    auto blueMat = Unlit({0, 0, 1, 0.5f}, BuiltinShaders::kUnlitTransparent);
    redMat->set_renderQueue(c.redQueue);
    blueMat->set_renderQueue(c.blueQueue);
    MeshRenderer* red = Add(redMat, {0, 0, 0}, Primitives::Quad({3, 3}));
    // The camera looks from z = -5, so blue at 0.5 lies behind red at 0. When order and queue are
    // equal, the farther quad has to be drawn first.
    MeshRenderer* blue = Add(blueMat, {0, 0, 0.5f}, Primitives::Quad({3, 3}));
    red->set_sortingOrder(c.redOrder);
    blue->set_sortingOrder(c.blueOrder);
    Render();
    Color p = PixelAt(*cam, {0, 0, 0});
    EXPECT_EQ(p.r > p.b, c.redOnTop) << p << " order " << c.redOrder << "/" << c.blueOrder << " queue " << c.redQueue
                                     << "/" << c.blueQueue;
  }
}

TEST_F(Pipeline, OcclusionShaderFadesByItsAlphaAndCutsBelowTheCutout) {
  RenderSettings::fog = false;
  Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
  Add(Unlit(Color::red()), {0, 0, 2}, Primitives::Box({4, 4, 1}));
  // A wall between camera and the red box: left half of its texture opaque, right half nearly clear.
  auto texture = std::make_shared<Texture>(2, 1, Color::white());
  // Point filtering keeps the two texels from mixing. The quad is 3 wide, so the samples at -0.75
  // and 0.75 fall in the middle of one texel each.
  texture->filterMode = FilterMode::Point;
  texture->SetPixel(1, 0, {1, 1, 1, 0.1f});
  auto fade = std::make_shared<Material>(Shader::Find(BuiltinShaders::kOcclusion));
  fade->set_mainTexture(texture);
  fade->set_color({0, 0, 1, 1});
  MeshRenderer* wall = Add(fade, {0, 0, 0}, Primitives::Quad({3, 3}));
  Vector3 left{-0.75f, 0, 0}, right{0.75f, 0, 0};

  struct Case {
    float alpha;
    bool clip;
    float leftRed;   // expected red share where the texture is opaque
    float rightRed;  // and where it is nearly clear
  } cases[] = {{1.0f, false, 0.0f, 0.9f}, {0.2f, false, 0.8f, 0.98f}, {1.0f, true, 0.0f, 1.0f}};
  // The wall has no red of its own, so the red seen is 1 minus the fade alpha times the texture
  // alpha. With 0.2 that gives 0.8 on the opaque half and 1 - 0.2 * 0.1 = 0.98 on the other. With
  // clipping, the texel at 0.1 is below the cutout of 0.5 and vanishes, leaving full red.
  for (const Case& c : cases) {
    MaterialPropertyBlock block;
    block.SetFloat("_OcclusionAlpha", c.alpha);
    wall->SetPropertyBlock(block);
    // The keyword is set on the material and stays on, so the clipping case has to come last.
    if (c.clip) {
      fade->EnableKeyword(BuiltinShaders::kAlphaClipKeyword);
      fade->SetFloat("_Cutout", 0.5f);
    }
    Render(c.clip ? "occlusion-clip" : "occlusion");
    Color l = PixelAt(*cam, left), r = PixelAt(*cam, right);
    EXPECT_NEAR(l.r, c.leftRed, 0.05f) << "alpha " << c.alpha << " clip " << c.clip << " " << l;
    EXPECT_NEAR(r.r, c.rightRed, 0.05f) << "alpha " << c.alpha << " clip " << c.clip << " " << r;
  }
}

TEST_F(Pipeline, SunLightsTheTopAndFogFadesTheDistanceToTheSky) {
  Camera* cam = MakeCamera({0, 8, -8}, {0, 0, 4});
  SceneObject* sun = SceneObject::Create("sun");
  sun->transform().set_eulerAngles({60, 30, 0});
  sun->AddComponent<Light>();
  auto lit = std::make_shared<Material>(Shader::Find(BuiltinShaders::kLit));
  lit->set_color({0.8f, 0.6f, 0.4f, 1});
  Add(lit, {0, 0, 0}, Primitives::Box({2, 2, 2}));
  // The near box, about 11 from the camera, lies before the fog starts. The far one, at roughly
  // 48, is between start and end and so is partly faded.
  RenderSettings::fogStartDistance = 20;
  RenderSettings::fogEndDistance = 60;
  Add(lit, {0, 0, 40}, Primitives::Box({4, 4, 4}));
  Render("lit");
  Color top = PixelAt(*cam, {0, 1, 0});
  Color front = PixelAt(*cam, {0, 0, -1});  // faces away from a sun shining from behind
  EXPECT_GT(top.r + top.g + top.b, front.r + front.g + front.b + 0.15f) << top << " " << front;
  Color far = PixelAt(*cam, {0, 2, 40});
  // Adds up the channel differences from the sky colour; 0 would be the sky itself.
  auto skyDistance = [](Color c) {
    const Color& s = RenderSettings::skyColor;
    return std::fabs(c.r - s.r) + std::fabs(c.g - s.g) + std::fabs(c.b - s.b);
  };
  EXPECT_LT(skyDistance(far), skyDistance(top)) << far;
}

TEST_F(Pipeline, BlobShadowsDarkenTheGroundUnderCharacters) {
  RenderSettings::fog = false;
  Camera* cam = MakeCamera({0, 10, -6}, {0, 0, 0});
  Add(Unlit(Color::white()), {0, 0, 0}, Primitives::Plane({20, 20}));
  SceneObject* body = SceneObject::Create("body");
  // The body has no mesh, so nothing hides the ground, and it floats at height 1 while its shadow
  // is sampled at height 0.
  body->transform().set_position({1, 1, 1});
  body->AddComponent<BlobShadow>()->strength = 0.6f;
  Render("shadow");
  Color under = PixelAt(*cam, {1, 0, 1}), edge = PixelAt(*cam, {1.42f, 0, 1}), away = PixelAt(*cam, {-3, 0, -1});
  EXPECT_TRUE(Near(away, Color::white()));
  // White ground darkened by a strength of 0.6 leaves 0.4 at the centre. The edge sample lies 0.42
  // to the side, where the shadow is already weaker.
  EXPECT_NEAR(under.r, 0.4f, 0.05f) << under;
  EXPECT_GT(edge.r, under.r + 0.2f) << "soft towards the rim " << edge;
}

// A coverage-only texture keeps one byte a texel and samples as white with that coverage, so the
// material's colour shows through unchanged.
TEST_F(Pipeline, AnAlphaTextureKeepsOneByteATexelAndSamplesAsWhite) {
  RenderSettings::fog = false;
  Camera* cam = MakeCamera({0, 6, -10}, {0, 0, 0});
  auto coverage = std::make_shared<Texture>(8, 4, Color{0.2f, 0.4f, 0.6f, 1}, TextureFormat::Alpha8);
  EXPECT_EQ(coverage->pixels().size(), 8u * 4u);
  EXPECT_EQ(coverage->GetPixel(3, 2), Color::white()) << "colour is not kept, only coverage";
  coverage->SetPixel(1, 1, {0, 0, 0, 0.5f});
  // Half coverage has no exact value in one byte, hence the tolerance.
  EXPECT_NEAR(coverage->GetPixel(1, 1).a, 0.5f, 0.01f);
  EXPECT_FALSE(coverage->SetPixels(std::vector<uint8_t>(8 * 4 * 4, 255))) << "RGBA bytes are the wrong size";
  // Accepts 32 bytes, one per texel, where the call above offered 128. It also brings the
  // half-covered texel back to full coverage before the box is drawn.
  EXPECT_TRUE(coverage->SetPixels(std::vector<uint8_t>(8 * 4, 255)));
  auto material = Unlit(Color::green());
  material->set_mainTexture(coverage);
  Vector3 at{0, 0.5f, 0};
  Add(material, at);
  Render("coverage");
  EXPECT_TRUE(Near(PixelAt(*cam, at), Color::green())) << PixelAt(*cam, at);
}

// A picture that drops its pixels after its upload keeps drawing from its GPU copy, which outlives
// the usual eviction of undrawn copies for as long as the texture lives.
TEST_F(Pipeline, ATextureThatDroppedItsPixelsKeepsItsGpuCopyWhileItLives) {
  RenderSettings::fog = false;
  Camera* cam = MakeCamera({0, 6, -10}, {0, 0, 0});
  auto picture = std::make_shared<Texture>(4, 4, Color::white());
  // Has to be set before the first render, because that render makes the upload after which the
  // pixels are dropped.
  picture->releasePixelsOnUpload = true;
  auto material = Unlit(Color::green());
  material->set_mainTexture(picture);
  Vector3 at{0, 0.5f, 0};
  MeshRenderer* box = Add(material, at);
  Render("uploaded");
  EXPECT_TRUE(picture->pixelsReleased());
  EXPECT_TRUE(picture->pixels().empty());
  // With no pixels left, reading gives clear instead of failing.
  EXPECT_EQ(picture->GetPixel(1, 1), Color::clear());
  picture->SetPixel(1, 1, Color::red());  // ignored, not a write past the end
  box->set_enabled(false);
  // The box is hidden, so the texture goes undrawn for 400 frames while its material still holds
  // it. If the GPU copy were evicted in that time, there would be no pixels left to upload again.
  for (int frame = 0; frame < 400; ++frame) pipeline->Render();
  box->set_enabled(true);
  Render("drawn again");
  EXPECT_TRUE(Near(PixelAt(*cam, at), Color::green())) << PixelAt(*cam, at);
  // A released texture still knows its size: 4 * 4 texels of 4 bytes make the 64 bytes it accepts.
  EXPECT_TRUE(picture->SetPixels(std::vector<uint8_t>(4 * 4 * 4, 255)));
  EXPECT_FALSE(picture->pixelsReleased()) << "new pixels are kept until their own upload";
}

TEST_F(Pipeline, ParticlesDrawAsTintedSoftSpritesInOneCall) {
  RenderSettings::fog = false;
  Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
  SceneObject* o = SceneObject::Create("burst");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main().startColor = {1, 0.9f, 0.1f, 1};
  ps->main().startSize = 0.8f;
  ps->main().startLifetime = 2;
  ps->shape().radius = 0;
  ps->emission().bursts = {{0, 40}};
  // Advances this one system directly, past the burst at time 0 and well short of the lifetime of
  // 2, so the 40 particles are alive and have moved apart from their common starting point.
  ps->Simulate(0.25f);
  Render("particles");
  EXPECT_EQ(pipeline->stats().drawCalls, 1);
  EXPECT_EQ(pipeline->stats().instances, 40);
  // Sprites spread out from the centre; the far corner stays sky.
  EXPECT_TRUE(Near(PixelAt(*cam, {-1.6f, 3, 0}), RenderSettings::skyColor));
  int yellowish = 0;
  auto pixels = window->ReadPixels(0, 0, kWidth, kHeight);
  // Pixels come as 4 bytes each, red first and blue third. The tint has red at 255 and blue near
  // 26, so high red with low blue picks out sprite pixels even where soft edges mix in some
  // background.
  for (size_t i = 0; i < pixels.size(); i += 4) yellowish += pixels[i] > 200 && pixels[i + 2] < 120;
  EXPECT_GT(yellowish, 200);
}

TEST_F(Pipeline, EveryBuiltInShaderVariantCompilesForDesktopAndEs) {
  // ES support depends on the driver, so that half is skipped where it is missing while the
  // desktop variants are still compiled.
  bool es = RenderPipeline::SupportsEsShaders();
  if (!es) std::printf("this driver takes no GLSL ES sources; only the portability rules checked them\n");
  for (const ShaderDesc& desc : BuiltinShaders::Descriptions()) {
    Shader shader(desc);
    std::string log;
    EXPECT_TRUE(RenderPipeline::CompileAllVariants(shader, GlslDialect::Desktop, log)) << desc.name << ": " << log;
    if (es) {
      EXPECT_TRUE(RenderPipeline::CompileAllVariants(shader, GlslDialect::Es, log)) << desc.name << ": " << log;
    }
  }
}

TEST_F(Pipeline, ABrokenShaderIsLoggedOnceAndSkipped) {
  ShaderDesc desc = BuiltinShaders::Descriptions().front();
  // The new name keeps the broken copy apart from the built-in shader it was made from, which
  // other materials look up by name.
  desc.name = "Test/Broken";
  desc.fragmentSource += "\nthis does not compile;\n";
  Shader::Register(std::make_shared<Shader>(desc));
  MakeCamera({0, 0, -5}, {0, 0, 0});
  Add(std::make_shared<Material>(Shader::Find("Test/Broken")), {0, 0, 0});
  Add(Unlit(Color::red()), {2, 0, 0});
  // Registering and finding the shader raises no complaint that is checked here; the capture
  // starts before the first render, where the shader is needed for a draw.
  LogCapture log;
  Render();
  // The second frame shows that the failure is remembered: trying again would log a second error.
  // The one draw call left is the red box.
  Render();
  EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1u);
  EXPECT_EQ(pipeline->stats().drawCalls, 1) << "the rest of the frame still draws";
}

}  // namespace
