/*
 * Checks that named colour and float overrides held by a manager component reach the renderer on
 * the same object as a property block, and that they can be withdrawn again. Setting or clearing
 * one name shows in the renderer at once, while ClearAll leaves the old block in place until
 * RefreshProperty is called. The other cases cover an object without a renderer and the sorting
 * values.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "game/presentation/MaterialPropertyManager.h"

using engine::Color;
using game::MaterialPropertyManager;

namespace {

TEST(MaterialPropertyManager, OverridesByNameReachTheRendererAndOneCanBeTakenBack) {
  engine::SceneObject* body = engine::SceneObject::Create("body");
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  auto* manager = body->AddComponent<MaterialPropertyManager>();
  manager->SetColor("_Color", Color::red());
  manager->SetColor("_Color", Color::blue());  // one record, the second colour
  manager->SetFloat("_Cutout", 0.5f);
  engine::MaterialPropertyBlock seen;
  renderer->GetPropertyBlock(seen);
  EXPECT_EQ(seen.GetColor("_Color"), Color::blue());
  EXPECT_EQ(seen.GetFloat("_Cutout"), 0.5f);
  manager->ClearProperty("_Color");
  // The block filled earlier is reused here, so the next check also relies on GetPropertyBlock
  // replacing the old contents; a merge would leave the blue colour in it.
  renderer->GetPropertyBlock(seen);
  EXPECT_FALSE(seen.HasProperty("_Color"));
  EXPECT_EQ(seen.GetFloat("_Cutout"), 0.5f) << "the other override stays applied";
  manager->ClearProperty("_Cutout");
  EXPECT_FALSE(renderer->HasPropertyBlock()) << "no overrides left: the block is removed";
  EXPECT_TRUE(manager->IsEmpty());
}

TEST(MaterialPropertyManager, ClearAllWaitsForTheNextRefreshAndAManagerWithoutRendererLogs) {
  engine::SceneObject* body = engine::SceneObject::Create("body");
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  auto* manager = body->AddComponent<MaterialPropertyManager>();
  manager->SetFloat("_OcclusionAlpha", 0.2f);
  manager->ClearAll();
  EXPECT_TRUE(renderer->HasPropertyBlock()) << "still showing the old overrides";
  manager->RefreshProperty();
  EXPECT_FALSE(renderer->HasPropertyBlock());
  EXPECT_TRUE(manager->IsEmpty());
  // One override is set and cleared after ClearAll. Had the record of _OcclusionAlpha survived, it
  // would be applied again here and the block would still be present.
  manager->SetFloat("_Cutout", 0.5f);
  manager->ClearProperty("_Cutout");
  EXPECT_FALSE(renderer->HasPropertyBlock()) << "a cleared override never comes back";

  engine::LogCapture log;
  auto* lonely = engine::SceneObject::Create("lonely")->AddComponent<MaterialPropertyManager>();
  lonely->SetColor("_Color", Color::red());
  lonely->ClearProperty("_Color");
  // Two lines are expected because setting and clearing each report the absent renderer; the
  // object's name closes the text.
  EXPECT_EQ(log.Count("MaterialPropertyManager Render is null!lonely"), 2u);
}

TEST(MaterialPropertyManager, TheAuthoredSortingLayerAndOrderReachTheRenderer) {
  engine::SceneObject* body = engine::SceneObject::Create("body");
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  auto* manager = body->AddComponent<MaterialPropertyManager>();
  manager->sortingLayerID = engine::SortingLayer::Add("PropertyFront");
  manager->sortingOrder = 7;
  // The sorting fields are plain values until OnValidate copies them to the renderer, so it is
  // called by hand after both are assigned.
  manager->OnValidate();
  EXPECT_EQ(renderer->sortingLayerID(), manager->sortingLayerID);
  EXPECT_EQ(renderer->sortingOrder(), 7);
}

}  // namespace
