/*
 * Checks how the manager fades buildings that hide the leader or the ground round the crowd, and
 * how it gives them their own look back. A test creates slabs with Building, calls Start to switch
 * the arena on, and steps frames of 1/30 s. While faded, an opaque or cutout slab wears a shared
 * replacement material, and its opacity and own look sit in the renderer's property block. Once it
 * is fully opaque again, its own material and block return and its record is dropped. Opacity
 * changes by 0.1 per frame between 1 and 0.2, and the expected values follow from that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/movement/OcclusionManager.h"

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vector3;
using game::OcclusionManager;

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kOccluderLayer = 9;

// Makes a lit material whose queue decides how the manager treats it; the name "own" lets a test
// recognise it after a restore.
std::shared_ptr<Material> OwnMaterial(int queue, float cutout = 0.5f) {
  auto m = std::make_shared<Material>(engine::Shader::Find(engine::BuiltinShaders::kLit), "own");
  m->set_renderQueue(queue);
  m->SetFloat("_Cutout", cutout);
  m->set_color(Color::red());
  return m;
}

// The arena: a camera at (0, 10, -10), the leader at the origin and a manager whose children are
// the occluders, registered when the manager is switched on.
class Occlusion : public ::testing::Test {
 protected:
  SceneObject* leader = SceneObject::Create("leader");
  engine::Camera* camera = SceneObject::Create("camera")->AddComponent<engine::Camera>();
  SceneObject* arena = SceneObject::Create("arena");
  OcclusionManager* manager = nullptr;

  void SetUp() override {
    camera->transform().set_position({0, 10, -10});
    camera->transform().set_rotation(engine::Quaternion::LookRotation(Vector3(0, -10, 10)));
    // The arena stays off until Start, because children are registered when the manager is
    // switched on; slabs have to be built before that.
    arena->SetActive(false);
    manager = arena->AddComponent<OcclusionManager>();
    manager->AgentCamera = camera;
    manager->Agent = leader;
  }

  // A tall slab across the line of sight at depth z (in front of the leader when z < 0).
  MeshRenderer* Building(const std::string& name, float z, std::shared_ptr<Material> own, int layer = kOccluderLayer,
                         engine::Transform* parent = nullptr) {
    SceneObject* object = SceneObject::Create(name, parent ? parent : &arena->transform());
    object->set_layer(layer);
    object->transform().set_position({0, 0, z});
    // The box is 4 wide, 20 high and 0.5 thick, with its centre 10 up so that it stands on the
    // ground. The line from the camera to the leader is 5 high at z -5 and therefore runs through
    // it.
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->set_size({4, 20, 0.5f});
    box->set_center({0, 10, 0});
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->set_sharedMaterial(std::move(own));
    return renderer;
  }
  void Start() { arena->SetActive(true); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Step(kFrame);
  }
  static engine::MaterialPropertyBlock Block(const MeshRenderer* r) {
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    return block;
  }
  // A renderer without the override counts as fully opaque, so this also works before a fade and
  // after a restore.
  static float Alpha(const MeshRenderer* r) {
    engine::MaterialPropertyBlock block = Block(r);
    return block.HasProperty("_OcclusionAlpha") ? block.GetFloat("_OcclusionAlpha") : 1.0f;
  }
  // Moves the leader out of every slab's shadow.
  void StepAside() { leader->transform().set_position({20, 0, 0}); }
};

TEST_F(Occlusion, FadesToTheMinimumInAboutAQuarterSecondAndGetsItsOwnMaterialBack) {
  auto own = OwnMaterial(2000);
  // A texture of its own lets the test see that the look moves into the block while the shared
  // material is worn.
  own->set_mainTexture(std::make_shared<engine::Texture>(2, 2));
  MeshRenderer* wall = Building("wall", -5, own);
  Start();
  Frames(1);
  EXPECT_EQ(wall->sharedMaterial(), manager->material);
  EXPECT_EQ(wall->sharedMaterial()->shader()->name(), engine::BuiltinShaders::kOcclusion);
  EXPECT_NEAR(Alpha(wall), 1 - 0.1f, 1e-5f) << "3 per second over one 1/30 s frame";
  EXPECT_EQ(Block(wall).GetTexture("_MainTex"), own->mainTexture()) << "faded with its own look";
  EXPECT_EQ(Block(wall).GetColor("_Color"), Color::red());
  // Seven frames in all leave the opacity at 0.3; the eighth brings it to 0.2, where it stops.
  Frames(6);
  EXPECT_GT(Alpha(wall), 0.2f + 1e-3f) << "not yet at 7 frames (0.23 s)";
  Frames(1);
  EXPECT_NEAR(Alpha(wall), 0.2f, 1e-5f) << "(1 - 0.2) / 3 = 0.27 s";
  Frames(10);
  EXPECT_NEAR(Alpha(wall), 0.2f, 1e-5f) << "held at the minimum";

  StepAside();
  // Seven frames back bring the opacity from 0.2 to 0.9, so the replacement must still be on. The
  // eighth reaches 1, and one more leaves room for rounding.
  Frames(7);
  EXPECT_EQ(wall->sharedMaterial(), manager->material) << "still fading in at 0.23 s";
  Frames(2);
  EXPECT_EQ(wall->sharedMaterial(), own) << "its own material back after about 0.27 s";
  EXPECT_FALSE(wall->HasPropertyBlock());
  EXPECT_EQ(manager->Record(&wall->gameObject()), nullptr) << "forgotten once restored";
  EXPECT_EQ(own->renderQueue(), 2000) << "the shared originals are never changed";
}

TEST_F(Occlusion, AnOccluderFadingInThatHidesAgainFadesOutFromItsCurrentOpacity) {
  MeshRenderer* wall = Building("wall", -5, OwnMaterial(2000));
  Start();
  Frames(8);
  StepAside();
  Frames(3);
  // Eight frames down reach 0.2 and three back up give 0.5. A fade that restarted from full
  // opacity would show 0.9 next instead of 0.4.
  ASSERT_NEAR(Alpha(wall), 0.5f, 1e-4f);
  leader->transform().set_position(Vector3::zero());
  Frames(1);
  EXPECT_NEAR(Alpha(wall), 0.4f, 1e-4f);
}

TEST_F(Occlusion, EachKindOfOwnMaterialGetsItsReplacementAndComesBackUnchanged) {
  struct Case {
    const char* name;
    std::shared_ptr<Material> own;
    float z;
  };
  // The queues sit on the borders between the kinds: below 2450 is opaque, 2450 to 2999 is cutout,
  // and 3000 is transparent.
  std::vector<Case> cases = {
      {"opaque", OwnMaterial(2449), -7},
      {"cutout low", OwnMaterial(2450, 0.3f), -6},
      {"cutout high", OwnMaterial(2999, 0.7f), -5},
      {"transparent", OwnMaterial(3000), -4},
  };
  std::vector<MeshRenderer*> walls;
  for (const Case& c : cases) walls.push_back(Building(c.name, c.z, c.own));
  engine::MaterialPropertyBlock tint;
  tint.SetColor("_Color", Color::green());
  // The green is set on the renderer while its material is red, so the test can tell which of the
  // two wins during the fade.
  walls[0]->SetPropertyBlock(tint);  // a colour set per renderer before the fade
  const engine::Vector4 tiling{2, 3, 0.5f, 0.25f};
  cases[1].own->SetVector("_MainTex_ST", tiling);
  Start();
  // The shared cutoff is read before the fade and compared afterwards, since writing one slab's
  // 0.3 or 0.7 into it would change the other slab as well.
  float sharedCutout = manager->cutoutMaterial->GetFloat("_Cutout");
  Frames(8);

  EXPECT_EQ(walls[0]->sharedMaterial(), manager->material);
  EXPECT_EQ(Block(walls[0]).GetColor("_Color"), Color::green()) << "its own overrides stay in force";
  for (int i : {1, 2}) {
    EXPECT_EQ(walls[i]->sharedMaterial(), manager->cutoutMaterial) << cases[i].name;
    EXPECT_EQ(Block(walls[i]).GetFloat("_Cutout"), cases[i].own->GetFloat("_Cutout")) << cases[i].name;
  }
  EXPECT_EQ(Block(walls[1]).GetVector("_MainTex_ST"), tiling) << "the texture keeps its own tiling while faded";
  EXPECT_TRUE(manager->cutoutMaterial->IsKeywordEnabled(engine::BuiltinShaders::kAlphaClipKeyword));
  EXPECT_EQ(manager->cutoutMaterial->name, "cutoutMaterial");
  EXPECT_EQ(manager->cutoutMaterial->GetFloat("_Cutout"), sharedCutout)
      << "per-occluder cutoffs go in their blocks, so the shared replacement serves both";
  EXPECT_EQ(walls[3]->sharedMaterial(), cases[3].own) << "a transparent material is kept";
  // All four slabs reach the minimum together, also the transparent one, which fades through its
  // block on its own material.
  for (MeshRenderer* wall : walls) EXPECT_NEAR(Alpha(wall), 0.2f, 1e-5f) << wall->gameObject().name();

  StepAside();
  Frames(9);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(walls[i]->sharedMaterial(), cases[i].own) << cases[i].name;
    EXPECT_EQ(manager->Record(&walls[i]->gameObject()), nullptr) << cases[i].name;
  }
  // The first slab had overrides before the fade and must get exactly those back; the others had
  // none and must end with no block at all.
  EXPECT_EQ(Block(walls[0]), tint) << "the renderer's own overrides come back";
  for (int i : {1, 2, 3}) EXPECT_FALSE(walls[i]->HasPropertyBlock()) << cases[i].name;
}

TEST_F(Occlusion, AnOccluderContainingTheLeaderFadesOnceAFrameWhetherOrNotTheRayMeetsIt) {
  MeshRenderer* around = Building("around", 0, OwnMaterial(2000));
  Start();
  Frames(1);
  // Two separate checks find this slab, the ray and the test for containing the leader. Applying
  // both in one frame would give 0.8.
  EXPECT_NEAR(Alpha(around), 0.9f, 1e-5f) << "contained and hit by the ray, faded once";
  camera->transform().set_position({0, 5, 0});  // inside the slab too: the ray cannot report it
  Frames(1);
  EXPECT_NEAR(Alpha(around), 0.8f, 1e-5f);
}

TEST_F(Occlusion, FadesWhatStandsBetweenEvenWhileTheCameraLooksElsewhere) {
  MeshRenderer* wall = Building("wall", -5, OwnMaterial(2000));
  // The camera is turned to face +x, away from the slab; the fade depends on where the camera
  // stands, not on its view.
  camera->transform().set_rotation(engine::Quaternion::LookRotation(Vector3::right()));
  Start();
  Frames(1);
  EXPECT_LT(Alpha(wall), 1.0f);
}

TEST_F(Occlusion, OnlyRegisteredChildrenOnTheOccluderLayersFade) {
  MeshRenderer* onLayer10 = Building("layer 10", -7, OwnMaterial(2000), 10);
  MeshRenderer* onLayer0 = Building("layer 0", -6, OwnMaterial(2000), 0);
  SceneObject* outsider = SceneObject::Create("outsider");
  MeshRenderer* notAChild = Building("not a child", -5, OwnMaterial(2000), kOccluderLayer, &outsider->transform());
  MeshRenderer* noCollider = Building("no collider", -4, OwnMaterial(2000));
  // The collider goes before Start, so at registration this slab has nothing for a ray to meet.
  // The next one loses its renderer instead and has nothing to fade.
  engine::DestroyImmediate(noCollider->GetComponent<engine::BoxCollider>());
  SceneObject* noRenderer = &Building("no renderer", -3, OwnMaterial(2000))->gameObject();
  engine::DestroyImmediate(noRenderer->GetComponent<MeshRenderer>());
  Start();
  Frames(3);
  EXPECT_EQ(onLayer10->sharedMaterial(), manager->material);
  for (MeshRenderer* untouched : {onLayer0, notAChild, noCollider}) {
    EXPECT_EQ(untouched->sharedMaterial()->name, "own") << untouched->gameObject().name();
    EXPECT_FALSE(untouched->HasPropertyBlock()) << untouched->gameObject().name();
  }
  // Without a renderer there is no material to check, so the missing record shows that it was left
  // alone.
  EXPECT_EQ(manager->Record(noRenderer), nullptr);
}

TEST_F(Occlusion, BuildingsHidingTheGroundRoundTheCrowdFadeThoughTheLineToTheLeaderMissesThem) {
  struct Case {
    const char* name;
    Vector3 position;  // of the slab's foot
    float height;      // m
    float clearRadius, memberSpacing;
    int crowdSize;
    bool fades;
  };
  // Off to the side at x 3..7: the line to the leader passes it, the line to a point 6 m to the
  // leader's right crosses it. Low at z -8, near the spot under the camera: only the lines to the
  // street between the leader and the camera meet it.
  const Case cases[] = {
      {"beside, only the line to the leader", {5, 0, -5}, 20, 0, 0, 0, false},
      {"beside, ring too small", {5, 0, -5}, 20, 3, 0, 0, false},
      {"beside, ring reaches it", {5, 0, -5}, 20, 6, 0, 0, true},
      {"beside, the crowd widens the ring", {5, 0, -5}, 20, 3, 1, 30, true},
      {"beside, a small crowd does not", {5, 0, -5}, 20, 3, 1, 3, false},
      {"low roof near the camera", {0, 0, -8}, 7, 3, 0, 0, true},
      {"low roof, only the line to the leader", {0, 0, -8}, 7, 0, 0, 0, false},
      {"behind the crowd", {0, 0, 12}, 20, 6, 1, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own scene object as parent of leader and arena, so destroying it removes
    // the slab before the next case.
    SceneObject* scene = SceneObject::Create("scene");
    leader = SceneObject::Create("leader", &scene->transform());
    arena = SceneObject::Create("arena", &scene->transform());
    // SetUp runs again to put a manager on the new arena and point it at the new leader; the
    // camera is reused.
    SetUp();
    // A line from the camera to a point r to the leader's right passes z -5 at x = r / 2. A ring
    // of 3 gives 1.5 and misses the slab at x 3 to 7, while a ring of 6 gives 3 and meets it.
    manager->clearRadius = c.clearRadius;
    manager->memberSpacing = c.memberSpacing;
    manager->crowdSize = c.crowdSize;
    MeshRenderer* wall = Building(c.name, 0, OwnMaterial(2000));
    wall->transform().set_position(c.position);
    auto* box = wall->GetComponent<engine::BoxCollider>();
    // For the low roof at z -8 the line to the leader is still about 8 high and clears its 7, so
    // lines to nearer ground are needed to find it.
    box->set_size({4, c.height, 0.5f});
    box->set_center({0, c.height * 0.5f, 0});
    Start();
    Frames(1);
    EXPECT_EQ(Alpha(wall) < 1.0f, c.fades);
    engine::DestroyImmediate(scene);
  }
}

TEST_F(Occlusion, UsesTheMainCameraWhenGivenNoneAndRestoresEverythingWhenSwitchedOff) {
  MeshRenderer* wall = Building("wall", -5, OwnMaterial(2000));
  manager->AgentCamera = nullptr;
  Start();
  EXPECT_EQ(OcclusionManager::Current.get(), manager);
  // The camera exists but is not marked as the main one, so the manager finds none and leaves the
  // slab alone.
  Frames(2);
  EXPECT_FALSE(wall->HasPropertyBlock()) << "no camera at all: nothing to test from";
  camera->isMainCamera = true;
  Frames(2);
  EXPECT_NEAR(Alpha(wall), 0.8f, 1e-5f);
  // Without a leader the opacity is frozen: it neither goes on to 0.2 nor returns to 1.
  manager->Agent = nullptr;
  Frames(2);
  EXPECT_NEAR(Alpha(wall), 0.8f, 1e-5f) << "no agent: nothing moves";

  // Switching the manager off restores the slab at once, without a fade and before another frame
  // runs, so no building stays half transparent.
  manager->set_enabled(false);
  EXPECT_EQ(wall->sharedMaterial()->name, "own");
  EXPECT_FALSE(wall->HasPropertyBlock());
  engine::DestroyImmediate(arena);
  EXPECT_EQ(OcclusionManager::Current.get(), nullptr);
}

}  // namespace
