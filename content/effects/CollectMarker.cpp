/*
 * Makes a marker template out of two child objects: a segmented ring near the ground and a
 * stretched gem higher up. CollectMarker registers Build under the effect path and then loads that
 * path. Both parts go through Render and share one unlit material, so their colours come from the
 * meshes.
 */
#include "content/effects/CollectMarker.h"

#include "content/characters/CharacterModel.h"
#include "content/effects/Bobbing.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "game/app/PathE.h"

namespace content {

namespace {

constexpr float kRingRadius = 0.85f;  // units, around a body of normal size
constexpr int kRingSegments = 18;

std::shared_ptr<engine::Material> MarkerMaterial() {
  static auto material =
      std::make_shared<engine::Material>(engine::Shader::Find(engine::BuiltinShaders::kUnlit), "CollectMarker");
  return material;
}

void Render(engine::SceneObject& o, std::shared_ptr<engine::Mesh> mesh) {
  auto* renderer = o.AddComponent<engine::MeshRenderer>();
  renderer->set_mesh(std::move(mesh));
  renderer->set_sharedMaterial(MarkerMaterial());
}

void Build(engine::SceneObject& root) {
  const engine::Color gold = engine::Color::FromBytes(0xFF, 0xC8, 0x2E);
  const engine::Color light = engine::Color::FromBytes(0xFF, 0xF2, 0x9E);
  auto ring = std::make_shared<engine::Mesh>();
  ring->name = "collect-ring";
  // Arc length of one segment, about 0.3 units. The boxes take 70% of it, about 0.21, which leaves
  // gaps between them.
  const float segment = 2 * 3.14159265f * kRingRadius / kRingSegments;
  for (int i = 0; i < kRingSegments; ++i) {
    float angle = i * 360.0f / kRingSegments;
    engine::Quaternion turn = engine::Quaternion::Euler(0, angle, 0);
    // The same turn places the box and rotates it, so its long side follows the circle. An even
    // segment count keeps the two colours alternating across the seam, where segment 17 meets
    // segment 0.
    ring->Append(*engine::Primitives::Box({segment * 0.7f, 0.06f, 0.16f}, i % 2 ? gold : light),
                 engine::Matrix4x4::TRS(turn * engine::Vector3(0, 0.04f, kRingRadius), turn, engine::Vector3::one()));
  }
  Render(*engine::SceneObject::Create("Ring", &root.transform()), ring);

  engine::SceneObject* gem = engine::SceneObject::Create("Gem", &root.transform());
  gem->transform().set_localPosition({0, kHudHeight + 0.45f, 0});
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "collect-gem";
  mesh->Append(*engine::Primitives::Icosphere(0.5f, 0, gold),
               engine::Matrix4x4::TRS(engine::Vector3::zero(), engine::Quaternion::identity(), {0.5f, 0.8f, 0.5f}));
  Render(*gem, mesh);
  // Only the gem bobs and spins; the ring is a separate object and stays put.
  gem->AddComponent<Bobbing>();
}

}  // namespace

engine::SceneObject* CollectMarker() {
  const std::string path = game::PathE::toEffectDir("CollectMarker");
  engine::Resources::RegisterTemplate(path, Build);
  return engine::Resources::Load(path);
}

}  // namespace content
