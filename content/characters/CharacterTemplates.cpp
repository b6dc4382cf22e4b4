/*
 * Turns the resource table into spawnable crowd bodies that share one material and differ by a
 * palette row. Registration derives a look from each table row, bakes the looks into the
 * material's palette texture, then registers one builder per path and a restyle hook. A row's
 * index in the table is also its palette row, so the looks, the texture and both callbacks must
 * keep the same order.
 */
#include "content/characters/CharacterTemplates.h"

#include <map>
#include <string>

#include "content/characters/CharacterClips.h"
#include "content/characters/CharacterModel.h"
#include "content/characters/CharacterPalette.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/Seeker.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/crowd/InfectiousComponent.h"
#include "game/crowd/MemberProxy.h"
#include "game/crowd/RoleBuilder.h"
#include "game/pathing/NavAgent.h"
#include "game/presentation/MaterialPropertyManager.h"
#include "game/roster/ResInfo.h"

namespace content {

namespace {

constexpr float kBodyRadius = 0.38f;  // units: members pack shoulder to shoulder
constexpr float kBodyHeight = 1.9f;

// Created on the first call and shared by every body after that, so replacing its texture
// recolours them all at once.
std::shared_ptr<engine::Material> CharacterMaterial() {
  static auto material = [] {
    auto m = std::make_shared<engine::Material>(engine::Shader::Find(engine::BuiltinShaders::kLit), "Character");
    m->enableInstancing = true;
    m->EnableKeyword(engine::BuiltinShaders::kPaletteKeyword);
    return m;
  }();
  return material;
}

void BuildBody(engine::SceneObject& root, const CharacterLook& look, int paletteRow) {
  BuildCharacterModel(root, look, paletteRow, CharacterMaterial());
  auto* animation = root.AddComponent<engine::Animation>();
  for (const auto& clip : CharacterClips()) animation->AddClip(clip, clip->name);
  // The clip list must not be empty, since front() has no element to return then.
  animation->clip = CharacterClips().front();  // idle

  auto* body = root.AddComponent<engine::Rigidbody>();
  body->set_useGravity(false);
  auto* capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule->set_radius(kBodyRadius);
  capsule->set_height(kBodyHeight);
  // Half the height, 0.95, raises the centre so the capsule stands on the root's origin, where the
  // feet are.
  capsule->set_center({0, kBodyHeight / 2, 0});
  root.AddComponent<engine::Seeker>();
  auto* agent = root.AddComponent<game::NavAgent>();
  agent->stopDistance = 1.2f;
  root.AddComponent<game::InfectiousComponent>();
  // The torso exists only once the model is built, so this lookup has to follow
  // BuildCharacterModel.
  if (engine::Transform* torso = root.transform().Find("Bip001/Spine/Torso")) {
    torso->gameObject().AddComponent<game::MaterialPropertyManager>();
  }
  root.AddComponent<game::MemberProxy>();
}

}  // namespace

void RegisterCharacterTemplates(const std::vector<game::ResInfo>& resources) {
  std::vector<CharacterLook> looks;
  for (const game::ResInfo& row : resources) {
    std::string_view path = row.path;
    // Keeps what follows the last slash: "Charactor/Red" has it at 9, so the name starts at 10. A
    // path without a slash is used whole.
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    looks.push_back(LookFor(name, row.color));
  }
  engine::LodGroup::maxDetailed = kCharacterDetailBudget;
  engine::LodGroup::maxFull = kCharacterFullBudget;
  // Bodies built before a second registration keep their rows, which then show the new table's looks.
  CharacterMaterial()->set_mainTexture(BuildCharacterPalette(looks));
  // If a path occurs twice, the later row overwrites the earlier one here. The restyle hook
  // captures a copy of this map, so it outlives this call.
  std::map<std::string, std::pair<CharacterLook, int>, std::less<>> byPath;
  for (size_t i = 0; i < resources.size(); ++i) byPath[resources[i].path] = {looks[i], static_cast<int>(i)};
  // Every body is one model, so a free body of any skin can become any other.
  game::RoleBuilder::restyle = [byPath](engine::SceneObject& body, const std::string& path) {
    auto found = byPath.find(path);
    // An unknown path gives false before the body is touched.
    return found != byPath.end() && ApplyCharacterLook(body, found->second.first, found->second.second);
  };
  for (size_t i = 0; i < resources.size(); ++i) {
    engine::Resources::RegisterTemplate(
        resources[i].path,
        [look = looks[i], row = static_cast<int>(i)](engine::SceneObject& root) { BuildBody(root, look, row); });
  }
}

}  // namespace content
