/*
 * Checks how visible renderers become an ordered list of draw batches with their instances. The
 * tests place objects in front of the fixture's camera, call Build, then read batches, instances
 * and the culled count, which describe the scene as it was at that call. A batch names a run of
 * instances through firstInstance and instanceCount, and the tests follow that link to see what
 * was drawn. Opaque batches come first, then blob shadows, then the sorted transparent ones.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SortingLayer.h"

using namespace engine;

namespace {

// A camera at the origin looking along +z, and renderers placed in front of it.
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    camera = SceneObject::Create("camera")->AddComponent<Camera>();
  }

  MeshRenderer* Add(const std::shared_ptr<Material>& material, Vector3 position,
                    const std::shared_ptr<Mesh>& mesh = nullptr) {
    SceneObject* o = SceneObject::Create("thing");
    o->transform().set_position(position);
    auto* r = o->AddComponent<MeshRenderer>();
    // Renderers without a mesh of their own share one box object, so mesh never splits their
    // batches.
    r->set_mesh(mesh ? mesh : box);
    r->set_sharedMaterial(material);
    return r;
  }
  static std::shared_ptr<Material> Lit() { return std::make_shared<Material>(Shader::Find(BuiltinShaders::kLit)); }
  static std::shared_ptr<Material> Transparent() {
    return std::make_shared<Material>(Shader::Find(BuiltinShaders::kUnlitTransparent));
  }
  // Batches do not lead straight back to renderers, so each instance is matched by position: its
  // model matrix moves the origin to where the renderer stands. Renderers in a test that uses this
  // must stand at different places, or one instance would match several.
  std::vector<const Renderer*> DrawOrder(DrawPass pass) const {
    std::vector<const Renderer*> order;
    for (const DrawBatch& b : list.batches()) {
      if (b.pass != pass) continue;
      for (uint32_t i = 0; i < b.instanceCount; ++i) {
        Vector3 p = list.instances()[b.firstInstance + i].model.MultiplyPoint3x4(Vector3::zero());
        for (const Renderer* r : Renderer::Active()) {
          if (Vector3::Distance(r->transform().position(), p) < 1e-4f) order.push_back(r);
        }
      }
    }
    return order;
  }

  Camera* camera = nullptr;
  std::shared_ptr<Mesh> box = Primitives::Box();
  DrawList list;
};

TEST_F(DrawListTest, OneMaterialAndMeshMakeOneInstancedBatch) {
  auto skin = Lit();
  // Fills a grid of 20 columns and 25 rows: i = 499 stands at x = 9, z = 54.
  for (int i = 0; i < 500; ++i) Add(skin, {static_cast<float>(i % 20) - 10, 0, 30.0f + static_cast<float>(i / 20)});
  list.Build(*camera);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].instanceCount, 500u);
  EXPECT_EQ(list.instances().size(), 500u);

  // Another mesh or a material with other values is another batch; a second crowd colour is not,
  // whether it comes from a property block or from a material that differs only in its colour.
  auto other = Lit();
  other->set_mainTextureScale({2, 2});
  Add(other, {0, 0, 10});
  auto blue = Lit();
  blue->set_color(Color::blue());
  Add(blue, {3, 0, 10});
  Add(skin, {1, 0, 10}, Primitives::Icosphere());
  MeshRenderer* tinted = Add(skin, {2, 0, 10});
  MaterialPropertyBlock red;
  red.SetColor("_Color", Color::red());
  tinted->SetPropertyBlock(red);
  list.Build(*camera);
  // The three are the box with skin, which also takes blue and tinted and so holds 502 instances,
  // the box with the scaled texture, and the icosphere.
  EXPECT_EQ(list.batches().size(), 3u);
  bool foundRed = false, foundBlue = false;
  for (const InstanceData& d : list.instances()) {
    foundRed |= d.color == Color::red();
    foundBlue |= d.color == Color::blue();
  }
  EXPECT_TRUE(foundRed) << "the block's colour travels with its instance";
  EXPECT_TRUE(foundBlue) << "so does the colour of a material drawn as another";
}

TEST_F(DrawListTest, RenderersWithOwnUniformsOrWithoutInstancingDrawAlone) {
  auto skin = Lit();
  for (int i = 0; i < 4; ++i) Add(skin, {static_cast<float>(i), 0, 10});
  MeshRenderer* faded = Add(skin, {-1, 0, 10});
  MaterialPropertyBlock block;
  block.SetFloat("_Cutout", 0.2f);
  faded->SetPropertyBlock(block);
  auto single = Lit();
  single->enableInstancing = false;
  Add(single, {-2, 0, 10});
  Add(single, {-3, 0, 10});
  list.Build(*camera);
  // One batch holds the four plain boxes, one the faded box, and the two boxes without instancing
  // take one each. Unlike _Color, _Cutout does not travel with the instance, so its block needs a
  // draw of its own.
  ASSERT_EQ(list.batches().size(), 4u);
  int withBlock = 0;
  for (const DrawBatch& b : list.batches()) {
    if (b.block) {
      ++withBlock;
      EXPECT_EQ(b.instanceCount, 1u);
      EXPECT_EQ(b.block->GetFloat("_Cutout"), 0.2f);
    }
  }
  EXPECT_EQ(withBlock, 1);
}

TEST_F(DrawListTest, SortedQueueFollowsLayerThenOrderThenQueueThenDistance) {
  int front = SortingLayer::Add("Front");
  auto glass = Transparent();
  auto late = Transparent();
  late->set_renderQueue(3100);
  MeshRenderer* farGlass = Add(glass, {0, 0, 40});
  MeshRenderer* nearGlass = Add(glass, {0, 0, 10});
  MeshRenderer* lateQueue = Add(late, {0, 0, 50});
  MeshRenderer* highOrder = Add(glass, {0, 0, 60});
  highOrder->set_sortingOrder(2);
  MeshRenderer* frontLayer = Add(glass, {0, 0, 70});
  frontLayer->set_sortingLayerID(front);
  frontLayer->set_sortingOrder(-5);
  MeshRenderer* opaque = Add(Lit(), {0, 0, 5});
  list.Build(*camera);

  // Each later entry wins on a stronger key although a weaker one speaks against it. nearGlass
  // follows farGlass because blending needs back to front; lateQueue is farther than both but has
  // the higher queue; highOrder has the lower queue but sorting order 2; frontLayer has order -5
  // but the later layer.
  std::vector<const Renderer*> expected = {farGlass, nearGlass, lateQueue, highOrder, frontLayer};
  EXPECT_EQ(DrawOrder(DrawPass::Transparent), expected);
  EXPECT_EQ(DrawOrder(DrawPass::Opaque), std::vector<const Renderer*>{opaque});
  // The four batches below are the opaque box, then farGlass with nearGlass, lateQueue alone, and
  // highOrder with frontLayer, which share glass across different layers.
  EXPECT_EQ(list.batches().front().pass, DrawPass::Opaque) << "the opaque world draws first";
  // Neighbours in the sorted order that share material and mesh share a draw.
  EXPECT_EQ(list.batches().size(), 1u + 3u);
}

TEST_F(DrawListTest, WhatTheCameraCannotSeeIsLeftOut) {
  auto skin = Lit();
  Add(skin, {0, 0, 10});
  Add(skin, {0, 0, -10});   // behind
  Add(skin, {500, 0, 10});  // far to the side
  Add(skin, {0, 0, 5000});  // past the far plane
  MeshRenderer* hidden = Add(skin, {0, 1, 10});
  hidden->gameObject().set_layer(5);
  // Clears bit 5 and leaves the other layers visible; hidden stands in view, so only the mask
  // drops it.
  camera->cullingMask = ~(1u << 5);
  MeshRenderer* off = Add(skin, {1, 0, 10});
  off->set_enabled(false);
  list.Build(*camera);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].instanceCount, 1u);
  // Counts the three outside the view; the masked and the disabled renderer are left out without
  // being counted.
  EXPECT_EQ(list.culledCount(), 3);
}

TEST_F(DrawListTest, BlobShadowsDrawTogetherBetweenOpaqueAndSorted) {
  Add(Lit(), {0, 0, 10});
  Add(Transparent(), {0, 0, 12});
  for (int i = 0; i < 30; ++i) {
    SceneObject* body = SceneObject::Create("body");
    body->transform().set_position({static_cast<float>(i % 6) - 3, 0.8f, 15.0f + static_cast<float>(i / 6)});
    // The bodies have no MeshRenderer, so they add shadows and nothing to the other passes.
    body->AddComponent<BlobShadow>()->radius = 0.5f;
  }
  list.Build(*camera);
  // Stops the test here if the count is wrong, since batches 1 and 2 are indexed next.
  ASSERT_EQ(list.batches().size(), 3u);
  const DrawBatch& shadows = list.batches()[1];
  EXPECT_EQ(shadows.pass, DrawPass::Shadow);
  EXPECT_EQ(shadows.instanceCount, 30u);
  EXPECT_EQ(list.batches()[2].pass, DrawPass::Transparent);
  // On the ground under the body, not at its height.
  Vector3 p = list.instances()[shadows.firstInstance].model.MultiplyPoint3x4(Vector3::zero());
  // The body stands at y = 0.8; its shadow lies at 0.02, just above the ground.
  EXPECT_NEAR(p.y, 0.02f, 1e-4f);
}

}  // namespace
