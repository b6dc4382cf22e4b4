/*
 * Checks two ways of setting a renderer's sorting order: ranking by height through the shared
 * SortManger, and a fixed order and layer from MeshRenderLayer. Objects with an ObjectSort take
 * part in the ranking while enabled, and it is worked out at most once per frame. Tests therefore
 * move objects first, run a frame, and then read the orders from the renderers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "game/presentation/MeshRenderLayer.h"
#include "game/presentation/ObjectSort.h"
#include "game/presentation/SortManger.h"

using engine::MeshRenderer;
using engine::SceneObject;
using game::MeshRenderLayer;
using game::ObjectSort;
using game::SortManger;

namespace {

class HeightSorting : public ::testing::Test {
 protected:
  // All tests share one manager instance, so it is reset to keep earlier tests from affecting the
  // ranks.
  void SetUp() override { SortManger::Instance().ResetForTests(); }

  MeshRenderer* Sorted(float height, const std::string& layer = "") {
    SceneObject* object = SceneObject::Create("sorted " + std::to_string(height));
    object->transform().set_position({0, height, 0});
    // The renderer has to exist before ObjectSort is added, because the layer is set on it as soon
    // as that component is enabled.
    auto* renderer = object->AddComponent<MeshRenderer>();
    object->AddComponent<ObjectSort>(layer);
    return renderer;
  }
  static void Frame() { engine::Runtime::Step(1.0f / 30); }
  static std::vector<int> Orders(const std::vector<MeshRenderer*>& renderers) {
    std::vector<int> orders;
    for (MeshRenderer* r : renderers) orders.push_back(r->sortingOrder());
    return orders;
  }
};

TEST_F(HeightSorting, HigherObjectsGetLaterOrdersInTheirAuthoredLayer) {
  int front = engine::SortingLayer::Add("SortFront");
  // Created out of height order, so ranks that merely followed creation would fail: heights 2, 0,
  // 1 must give orders 2, 0, 1.
  std::vector<MeshRenderer*> r = {Sorted(2, "SortFront"), Sorted(0, "SortFront"), Sorted(1, "SortFront")};
  EXPECT_EQ(r[0]->sortingLayerID(), front) << "the layer is set when enabled";
  Frame();
  EXPECT_EQ(Orders(r), (std::vector<int>{2, 0, 1}));
}

TEST_F(HeightSorting, SortsOnlyOncePerFrameHoweverManyObjectsAsk) {
  std::vector<MeshRenderer*> r = {Sorted(0), Sorted(1), Sorted(2), Sorted(3)};
  Frame();
  ASSERT_EQ(Orders(r), (std::vector<int>{0, 1, 2, 3}));
  // Now the highest object, yet the direct call leaves the orders alone because this frame has had
  // its sort. The next frame moves it from rank 0 to 3 and the others down by one.
  r[0]->transform().set_position({0, 10, 0});
  SortManger::Instance().SortObjects();
  EXPECT_EQ(Orders(r), (std::vector<int>{0, 1, 2, 3})) << "already sorted in this frame";
  Frame();
  EXPECT_EQ(Orders(r), (std::vector<int>{3, 0, 1, 2})) << "the next frame sorts again";
}

TEST_F(HeightSorting, DisabledOrDestroyedObjectsNoLongerTakePart) {
  std::vector<MeshRenderer*> r = {Sorted(0), Sorted(1), Sorted(2), Sorted(3)};
  Frame();
  r[1]->GetComponent<ObjectSort>()->set_enabled(false);
  // At height 10 it would take the top rank if it still counted. Only heights 0 and 3 remain, with
  // ranks 0 and 1, while this one keeps the 1 from the first frame.
  r[1]->transform().set_position({0, 10, 0});
  engine::DestroyImmediate(&r[2]->gameObject());
  Frame();
  EXPECT_EQ(r[0]->sortingOrder(), 0);
  EXPECT_EQ(r[3]->sortingOrder(), 1) << "ranks close up over the objects that left";
  EXPECT_EQ(r[1]->sortingOrder(), 1) << "the disabled object keeps its last order";
}

TEST(MeshRenderLayer, SetsTheOrderAndATrimmedLayerNameWhileBlankNamesKeepTheLayer) {
  int back = engine::SortingLayer::Add("LayerBack");
  int kept = engine::SortingLayer::Add("LayerKept");
  struct Case {
    std::string authored;
    int expectedLayer;
    std::string storedName;
  };
  for (const Case& c : std::vector<Case>{
           {"LayerBack", back, "LayerBack"},
           {"  LayerBack \t", back, "LayerBack"},
           {"   ", kept, ""},
           {"", kept, ""},
       }) {
    SceneObject* object = SceneObject::Create("layered");
    // Stays inactive while it is set up, so that the component first takes effect at
    // SetActive(true), with the renderer's starting layer already in place.
    object->SetActive(false);
    auto* renderer = object->AddComponent<MeshRenderer>();
    // Starting on a layer of its own lets a blank name be told apart from one that resets the
    // layer.
    renderer->set_sortingLayerID(kept);
    auto* layer = object->AddComponent<MeshRenderLayer>(7, c.authored);
    object->SetActive(true);
    EXPECT_EQ(renderer->sortingOrder(), 7) << "'" << c.authored << "'";
    EXPECT_EQ(renderer->sortingLayerID(), c.expectedLayer) << "'" << c.authored << "'";
    EXPECT_EQ(layer->_sortingLayer, c.storedName);
  }
}

}  // namespace
