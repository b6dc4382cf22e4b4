/*
 * Checks which mesh the draw list picks for a model with detailed parts and one cheap mesh,
 * depending on its distance, its visibility and two budgets. The fixture places models in the
 * scene, DrawList::Build collects what the camera draws, and the tests count instances by mesh
 * pointer, so the cheap, detailed and coarse shapes must stay separate Mesh objects. The budgets
 * are static members of LodGroup shared by the whole process, so a test that changes one saves the
 * old value and puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// A model of two parts and a cheap mesh in front of a camera at the origin looking along +z.
class LodGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    camera = SceneObject::Create("camera")->AddComponent<Camera>();
    // Well past the deepest model, at 60, so a far model turns cheap because of its distance and
    // is not cut off by the far plane.
    camera->farClipPlane = 500;
  }

  // Builds a root with three children: "far", which carries the group and the cheap mesh, and the
  // two parts that the group lists as its detail. By distance alone, a model at 10 draws its parts
  // in full, at 16 with coarse copies, and at 60 as the cheap mesh.
  SceneObject* Model(Vector3 at) {
    SceneObject* root = SceneObject::Create("model");
    root->transform().set_position(at);
    SceneObject* far = SceneObject::Create("far", &root->transform());
    auto* group = far->AddComponent<LodGroup>();
    group->set_mesh(cheap);
    group->set_sharedMaterial(material);
    group->detailDistance = 20;
    group->fullDistance = 12;
    std::vector<Handle<Renderer>> parts;
    for (const char* name : {"arm", "leg"}) {
      SceneObject* part = SceneObject::Create(name, &root->transform());
      auto* r = part->AddComponent<MeshRenderer>();
      r->set_mesh(detailed);
      // Only the arm has a coarse copy; the leg draws its one mesh at every distance.
      if (std::string_view(name) == "arm") r->set_coarseMesh(coarse);
      r->set_sharedMaterial(material);
      r->paletteRow = 3;
      parts.emplace_back(r);
    }
    group->set_detail(std::move(parts));
    return root;
  }
  // Instances drawn with `mesh`.
  size_t Drawn(const std::shared_ptr<Mesh>& mesh) const {
    // Sums instance counts instead of counting batches, since one batch can draw many instances of
    // the mesh.
    size_t n = 0;
    for (const DrawBatch& b : list.batches()) {
      if (b.mesh == mesh.get()) n += b.instanceCount;
    }
    return n;
  }

  // Whether an instance of `mesh` stands at depth `z`.
  bool DrawnAt(const std::shared_ptr<Mesh>& mesh, float z) const {
    for (const DrawBatch& b : list.batches()) {
      if (b.mesh != mesh.get()) continue;
      for (uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
        // Column 3 of the model matrix holds the position. The tolerance of 0.01 is far below the
        // 0.5 between models in the budget test, so neighbours are not confused.
        if (std::abs(list.instances()[i].model.GetColumn(3).z - z) < 0.01f) return true;
      }
    }
    return false;
  }

  Camera* camera = nullptr;
  std::shared_ptr<Mesh> cheap = Primitives::Box({1, 2, 1});
  std::shared_ptr<Mesh> detailed = Primitives::Icosphere(0.3f, 1);
  std::shared_ptr<Mesh> coarse = Primitives::Icosphere(0.3f, 0);
  std::shared_ptr<Material> material = std::make_shared<Material>(Shader::Find(BuiltinShaders::kLit));
  DrawList list;
};

TEST_F(LodGroupTest, NearDrawsThePartsFarDrawsTheCheapMeshOffScreenNothing) {
  struct Case {
    const char* what;
    Vector3 at;
    size_t parts, cheapOnes;
  };
  // The model behind the camera is as close as the near one, so only its being out of view
  // explains why nothing is drawn.
  for (const Case& c :
       {Case{"near", {0, 0, 10}, 2, 0}, Case{"far", {0, 0, 60}, 0, 1}, Case{"behind the camera", {0, 0, -10}, 0, 0}}) {
    SCOPED_TRACE(c.what);
    SceneObject* model = Model(c.at);
    list.Build(*camera);
    EXPECT_EQ(Drawn(detailed), c.parts);
    EXPECT_EQ(Drawn(cheap), c.cheapOnes);
    // The scene outlasts the round; a model left in it would be counted in the next build as well.
    Runtime::DestroyImmediate(model);
  }
}

TEST_F(LodGroupTest, BeyondTheFullDistanceOrPastTheFullBudgetPartsDrawTheirCoarseCopies) {
  struct Case {
    const char* what;
    Vector3 at;
    int fullBudget;
    size_t detailedOnes, coarseOnes;
  };
  // One coarse and one detailed mesh is the full result for a coarse model, because the leg has no
  // coarse copy. The last row stands at 10, inside the full distance, so there the budget of 0
  // alone causes the change.
  for (const Case& c : {Case{"near", {0, 0, 10}, 200, 2, 0}, Case{"beyond the full distance", {0, 0, 16}, 200, 1, 1},
                        Case{"past the full budget", {0, 0, 10}, 0, 1, 1}}) {
    SCOPED_TRACE(c.what);
    const int budget = LodGroup::maxFull;
    LodGroup::maxFull = c.fullBudget;
    SceneObject* model = Model(c.at);
    list.Build(*camera);
    LodGroup::maxFull = budget;
    EXPECT_EQ(Drawn(detailed), c.detailedOnes);
    EXPECT_EQ(Drawn(coarse), c.coarseOnes);
    Runtime::DestroyImmediate(model);
  }
  // A part drawn on its own, outside its group, keeps its full mesh.
  SceneObject* arm = SceneObject::Create("arm");
  // The depth at which the grouped arm drew its coarse copy, so the missing group is what makes
  // the difference.
  arm->transform().set_position({0, 0, 16});
  auto* r = arm->AddComponent<MeshRenderer>();
  r->set_mesh(detailed);
  r->set_coarseMesh(coarse);
  r->set_sharedMaterial(material);
  list.Build(*camera);
  EXPECT_EQ(Drawn(detailed), 1u);
  EXPECT_EQ(Drawn(coarse), 0u);
}

TEST_F(LodGroupTest, PartsCarryTheirPaletteRowAndDisabledPartsStayHidden) {
  SceneObject* model = Model({0, 0, 10});
  model->transform().Find("leg")->gameObject().GetComponent<MeshRenderer>()->set_enabled(false);
  list.Build(*camera);
  ASSERT_EQ(Drawn(detailed), 1u);
  // Row 3 set on the part arrives as the instance's `look`. The assertion above guarantees that
  // there is an instance to check.
  for (const InstanceData& i : list.instances()) EXPECT_EQ(i.look, 3.0f);
}

TEST_F(LodGroupTest, PastTheBudgetNearModelsDrawCheap) {
  const int budget = LodGroup::maxDetailed;
  LodGroup::maxDetailed = 2;
  for (int i = 0; i < 3; ++i) Model({static_cast<float>(i), 0, 10});
  list.Build(*camera);
  LodGroup::maxDetailed = budget;
  // Two models within the budget draw two parts each, 2 * 2 = 4, and the third falls back to its
  // cheap mesh.
  EXPECT_EQ(Drawn(detailed), 4u);
  EXPECT_EQ(Drawn(cheap), 1u);
  // Only the limit was restored in between, so Build must start its own count afresh to reach 3 *
  // 2 = 6.
  list.Build(*camera);
  EXPECT_EQ(Drawn(detailed), 6u) << "the budget is per frame";
}

TEST_F(LodGroupTest, TheBudgetsGoToTheModelsNearestTheCamera) {
  // These integers hide the fixture's mesh named `detailed` for the rest of this test.
  const int detailed = LodGroup::maxDetailed, full = LodGroup::maxFull;
  // Made far to near, so budgets handed out in the order models are met would go to the far ones.
  for (float z : {11.5f, 11.0f, 10.5f, 10.0f}) Model({0, 0, z});
  // Per case, how the models draw from the nearest out: F full, C coarse, X cheap.
  const std::pair<int, int> budgets[] = {{2, 1}, {4, 0}, {0, 4}, {3, 3}};
  // All four depths are below the full distance of 12, so only the budgets decide. With {2, 1} the
  // nearest model is full, the second has detail but no full budget left and goes coarse, and the
  // other two are cheap; {0, 4} shows that a full budget is no use without a detailed one.
  const char* expected[] = {"FCXX", "CCCC", "XXXX", "FFFX"};
  for (size_t i = 0; i < std::size(budgets); ++i) {
    LodGroup::maxDetailed = budgets[i].first;
    LodGroup::maxFull = budgets[i].second;
    list.Build(*camera);
    std::string drawn;
    for (float z : {10.0f, 10.5f, 11.0f, 11.5f}) {
      // The detailed mesh cannot tell F from C, as the leg draws it in both, so F is what remains
      // when neither other mesh stands at that depth.
      char how = DrawnAt(cheap, z) ? 'X' : DrawnAt(coarse, z) ? 'C' : 'F';
      drawn += how;
    }
    EXPECT_EQ(drawn, expected[i]) << budgets[i].first << " detailed, " << budgets[i].second << " full";
  }
  LodGroup::maxDetailed = detailed;
  LodGroup::maxFull = full;
}

TEST_F(LodGroupTest, WithoutItsGroupAPartDrawsOnItsOwn) {
  SceneObject* model = Model({0, 0, 60});
  // At 60 the group would draw its cheap mesh; disabled, it neither draws that nor holds back the
  // parts, which appear with their full meshes.
  model->transform().Find("far")->gameObject().GetComponent<LodGroup>()->set_enabled(false);
  list.Build(*camera);
  EXPECT_EQ(Drawn(detailed), 2u);
  EXPECT_EQ(Drawn(cheap), 0u);
}

TEST_F(LodGroupTest, ACopyDrawsItsOwnPartsOnce) {
  SceneObject* original = Model({0, 0, 10});
  // The copied group must refer to the copy's parts, not the original's. The copy is about 10.2
  // from the camera, under 12, so both models count as full.
  Instantiate(*original, Vector3{2, 0, 10}, Quaternion::identity());
  list.Build(*camera);
  EXPECT_EQ(Drawn(detailed), 4u) << "each model's two parts, none twice, none lost";
}

}  // namespace
