/*
 * Checks the body templates built from the shipped resource table, from the components a crowd
 * member needs to how a body looks, fits its capsule and moves. The tests begin with
 * ShippedConfig, which loads the tuning data and registers the templates, and then instantiate
 * bodies by resource path. Looks are compared as plain lists of numbers, so a body restyled
 * through RoleBuilder can be held against one made from the wanted skin's own template. Palette
 * rows follow the order of the resource table, which ties drawing to that data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/characters/CharacterTemplates.h"
#include "content/match/GameSceneData.h"
#include "engine/anim/Animation.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/crowd/InfectiousComponent.h"
#include "game/crowd/MemberProxy.h"
#include "game/crowd/RoleBuilder.h"
#include "game/pathing/NavAgent.h"
#include "game/roster/GameConfig.h"

namespace {

// The shipped tuning data with every body template registered from its resource table.
game::GameConfig* ShippedConfig() {
  // The config lives on a scene object, which keeps owning it after the pointer is returned.
  // Loading must come before registering, because loading is what fills resCfg.
  auto* config = engine::SceneObject::Create("config")->AddComponent<game::GameConfig>();
  EXPECT_TRUE(content::LoadGameSceneData(std::filesystem::path(THRONG_SOURCE_ASSETS) / "scenes/Game.json", {config}));
  content::RegisterCharacterTemplates(config->resCfg);
  return config;
}

// Looks at an instantiated copy rather than the template, so parts or components lost in copying
// are noticed as well.
TEST(CharacterTemplates, EveryResourceHasABodyWithWhatACrowdNeeds) {
  game::GameConfig* config = ShippedConfig();
  ASSERT_GE(config->resCfg.size(), 13u) << "the neutral people and at least twelve skins";
  std::set<std::string> colours;
  for (const game::ResInfo& row : config->resCfg) {
    SCOPED_TRACE(row.path);
    EXPECT_NE(row.id, 0);
    engine::SceneObject* templ = engine::Resources::Load(row.path);
    ASSERT_NE(templ, nullptr);
    engine::SceneObject* body = engine::Instantiate(*templ);
    for (const char* part : {"Bip001", "hud"}) EXPECT_NE(body->transform().FindInDescendants(part), nullptr) << part;
    EXPECT_NE(body->GetComponent<game::MemberProxy>(), nullptr);
    EXPECT_NE(body->GetComponent<game::NavAgent>(), nullptr);
    EXPECT_NE(body->GetComponent<game::InfectiousComponent>(), nullptr);
    EXPECT_NE(body->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(body->GetComponent<engine::CapsuleCollider>(), nullptr);
    auto* clips = body->GetComponent<engine::Animation>();
    ASSERT_NE(clips, nullptr);
    for (const char* clip : {"idle", "run", "walk"}) EXPECT_NE(clips->GetClip(clip), nullptr) << clip;
    EXPECT_GE(body->GetComponentsInChildren<engine::MeshRenderer>().size(), 5u) << "hips, torso, head, arms, legs";
    // Three decimals per channel make the key, so colours that round to the same thousandths count
    // as equal. Channels from 0 to 1 take 5 characters each, and 15 characters with the terminator
    // just fill the buffer.
    char hex[16];
    std::snprintf(hex, sizeof hex, "%.3f%.3f%.3f", row.color.r, row.color.g, row.color.b);
    colours.insert(hex);
  }
  EXPECT_EQ(colours.size(), config->resCfg.size()) << "every crowd colour is distinct";
}

// A body is drawn inside the capsule it collides with, give or take its arms: nothing it wears or
// holds stands off to one side or floats above it, where a crowd's packing would not account for it.
TEST(CharacterTemplates, EveryBodyIsDrawnWithinReachOfItsCapsule) {
  game::GameConfig* config = ShippedConfig();
  for (const game::ResInfo& row : config->resCfg) {
    SCOPED_TRACE(row.path);
    engine::SceneObject* body = engine::Instantiate(*engine::Resources::Load(row.path));
    auto* capsule = body->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The capsule's centre in world space gives the upright axis that widths are measured from.
    // The top is half the height above it: a centre at 0.9 and a height of 1.8 put it at 1.8.
    const engine::Vector3 axis = capsule->transform().TransformPoint(capsule->center());
    const float radius = capsule->radius(), top = axis.y + capsule->height() / 2;
    engine::Transform* skeleton = body->transform().FindInDescendants("Bip001");
    ASSERT_NE(skeleton, nullptr);
    float widest = 0, highest = 0;
    for (engine::MeshRenderer* r : skeleton->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      // A renderer may have no mesh and then draws nothing that could stick out.
      if (!r->mesh()) continue;
      for (engine::Vector3 v : r->mesh()->vertices()) {
        // Vertices are taken to world space so that the scale and placement of the parts count,
        // which the bounds of a bare mesh would not show.
        const engine::Vector3 w = r->transform().TransformPoint(v);
        widest = std::max(widest, std::hypot(w.x - axis.x, w.z - axis.z));
        highest = std::max(highest, w.y);
      }
    }
    // With a radius of 0.4, a vertex may lie up to 0.6 from the axis. Upwards, the allowance is
    // one radius above the capsule's top.
    EXPECT_LE(widest, 1.5f * radius) << "radius " << radius;
    EXPECT_LE(highest, top + radius) << "headwear may rise a little above it";
  }
}

// What tells one skin's body from another's: palette rows, build scales and placements, shadow.
std::vector<float> LookOf(const engine::SceneObject& body) {
  // The numbers are appended in the order the renderers are found, and callers compare the lists
  // item by item. Two bodies therefore match only if their parts come in the same order too.
  std::vector<float> look;
  auto add = [&](const engine::MeshRenderer& r) {
    look.push_back(static_cast<float>(r.paletteRow));
    // A missing mesh is recorded as -1, which keeps it apart from a mesh with 0 triangles.
    look.push_back(static_cast<float>(r.mesh() ? r.mesh()->triangleCount() : -1));  // its headwear
    engine::Vector3 s = r.transform().localScale(), p = r.transform().localPosition();
    look.insert(look.end(), {s.x, s.y, s.z, p.x, p.y, p.z});
  };
  for (const auto* r : body.GetComponentsInChildren<engine::MeshRenderer>(true)) add(*r);
  for (const auto* r : body.GetComponentsInChildren<engine::LodGroup>(true)) add(*r);
  // A renderer adds 8 numbers: its row, its triangle count and two vectors. Seven would give 56,
  // short of the 63 asked for, while eight give 64.
  EXPECT_GE(look.size(), 7u * 9u) << "seven parts and the far model";
  look.push_back(body.GetComponent<engine::BlobShadow>()->radius);
  return look;
}

TEST(CharacterTemplates, AFreeBodyRestyledAsAnotherSkinLooksLikeThatSkinsOwnBody) {
  game::GameConfig* config = ShippedConfig();
  // restyle is a replaceable hook, so it must be set before it can be called; calling it empty
  // would end the test badly.
  ASSERT_TRUE(game::RoleBuilder::restyle);
  struct Case {
    const char* from;
    const char* to;
  };
  // The last pair restyles a skin as itself, which must leave the look unchanged.
  for (const Case& c : {Case{"Charactor/Classic", "Charactor/Ember"}, Case{"Charactor/Lava", "Charactor/Berry"},
                        Case{"Charactor/Mint", "Charactor/Mint"}}) {
    SCOPED_TRACE(std::string(c.from) + " as " + c.to);
    engine::SceneObject* body = engine::Instantiate(*engine::Resources::Load(c.from));
    // A fresh body from the target's own template is the reference, so the test needs no expected
    // numbers of its own.
    engine::SceneObject* own = engine::Instantiate(*engine::Resources::Load(c.to));
    ASSERT_TRUE(game::RoleBuilder::restyle(*body, c.to));
    EXPECT_EQ(LookOf(*body), LookOf(*own));
    // Each skin reads its own palette row, the one of its place in the resource table.
    size_t row = 0;
    while (row < config->resCfg.size() && config->resCfg[row].path != c.to) ++row;
    // row is now the position of the target skin in the resource table, and the parts, inactive
    // ones included, must read exactly that palette row.
    for (const auto* r : body->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      EXPECT_EQ(r->paletteRow, static_cast<int>(row)) << r->gameObject().name();
    }
  }
  // Restyling must refuse with false, both for an object that is no body and for a real body when
  // the path names no skin.
  engine::SceneObject* stranger = engine::SceneObject::Create("not a body");
  EXPECT_FALSE(game::RoleBuilder::restyle(*stranger, "Charactor/Classic"));
  engine::SceneObject* body = engine::Instantiate(*engine::Resources::Load("Charactor/Classic"));
  EXPECT_FALSE(game::RoleBuilder::restyle(*body, "Charactor/Nobody"));
}

// Headwear a look does not wear is left out of its meshes, not drawn and hidden: every vertex a
// body draws, near or far, reads an opaque entry of its palette row.
TEST(CharacterTemplates, EveryVertexABodyDrawsBelongsToWhatItsLookWears) {
  game::GameConfig* config = ShippedConfig();
  // Triangle counts stand in for head shapes. Different shapes with equal counts merge into one
  // entry, so the number found is at most the number of real shapes.
  std::set<int> headTriangles;
  for (const game::ResInfo& row : config->resCfg) {
    SCOPED_TRACE(row.path);
    engine::SceneObject* body = engine::Instantiate(*engine::Resources::Load(row.path));
    std::vector<const engine::MeshRenderer*> drawn;
    // Inactive objects are included, since the far model or a part may be switched off at the
    // moment but drawn later.
    for (const auto* r : body->GetComponentsInChildren<engine::MeshRenderer>(true)) drawn.push_back(r);
    for (const auto* r : body->GetComponentsInChildren<engine::LodGroup>(true)) drawn.push_back(r);
    for (const engine::MeshRenderer* r : drawn) {
      if (r->gameObject().name() == "Head") headTriangles.insert(r->mesh()->triangleCount());
      std::shared_ptr<engine::Texture> palette = r->sharedMaterial()->mainTexture();
      ASSERT_NE(palette, nullptr);
      int hidden = 0;
      for (engine::Vector2 uv : r->mesh()->uv()) {
        // The pixel a vertex reads lies at the column given by u and at the renderer's own palette
        // row. The same column can thus be opaque for one look and transparent for another.
        const int column = static_cast<int>(uv.x * static_cast<float>(palette->width()));
        if (palette->GetPixel(column, r->paletteRow).a < 0.5f) ++hidden;
      }
      // Counting first and checking once per mesh gives one failure with the number of bad
      // vertices instead of one for each vertex.
      EXPECT_EQ(hidden, 0) << r->gameObject().name();
    }
  }
  EXPECT_GE(headTriangles.size(), 3u) << "head features differ in shape";
}

// Follows one thigh bone as the clips play, which shows that the clips really drive the skeleton
// and that idle undoes what run has left behind.
TEST(CharacterTemplates, RunningSwingsTheLegsAndIdleBringsThemBack) {
  ShippedConfig();
  engine::SceneObject* body = engine::Instantiate(*engine::Resources::Load("Charactor/Classic"));
  auto* clips = body->GetComponent<engine::Animation>();
  engine::Transform* leg = body->transform().Find("Bip001/L_Thigh");
  ASSERT_NE(leg, nullptr);
  clips->Play("run");
  float widest = 0;
  // Twenty steps of 1/30 s cover two thirds of a second. The largest swing is kept, because the
  // leg passes through upright and a single sample could catch it there.
  for (int i = 0; i < 20; ++i) {
    engine::Runtime::Step(1.0f / 30);
    float x = leg->localEulerAngles().x;
    // Euler angles wrap round, so a swing backwards reads as nearly 360. Taking the smaller of x
    // and 360 - x turns 330 into 30, and forward and backward swings count alike.
    widest = std::max(widest, std::min(x, 360 - x));
  }
  EXPECT_GT(widest, 25.0f) << "a running stride swings the leg";
  clips->Play("idle");
  // The pose changes when a frame runs, not at the call to Play, so one step is needed before the
  // leg is read.
  engine::Runtime::Step(1.0f / 30);
  float x = leg->localEulerAngles().x;
  EXPECT_LT(std::min(x, 360 - x), 0.5f) << "idle stands the leg upright again";
}

}  // namespace
