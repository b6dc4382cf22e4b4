#include "content/city/CityLook.h"

#include <memory>

#include "content/arena/BuildingModel.h"
#include "content/city/BuildingMesh.h"
#include "content/city/CityBorder.h"
#include "content/city/CityGround.h"
#include "content/city/CityPalette.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace content {

namespace {

// One lit material for the whole city: colours live in the meshes and in per-building blocks, so
// buildings of one size draw together.
std::shared_ptr<engine::Material> CityMaterial() {
  static auto material = [] {
    auto m = std::make_shared<engine::Material>(engine::Shader::Find(engine::BuiltinShaders::kLit), "City");
    m->enableInstancing = true;
    return m;
  }();
  return material;
}

constexpr float kOutskirtDrop = 0.03f;  // m

void Draw(engine::SceneObject& o, std::shared_ptr<engine::Mesh> mesh) {
  auto* renderer = o.AddComponent<engine::MeshRenderer>();
  renderer->set_mesh(std::move(mesh));
  renderer->set_sharedMaterial(CityMaterial());
}

}  // namespace

void CityLook::ApplyAtmosphere() {
  // A pale, nearly grey haze: distant streets fade into it without turning any crowd's colour.
  engine::RenderSettings::skyColor = CityPalette::kHaze;
  engine::RenderSettings::fogColor = CityPalette::kHaze;
  engine::RenderSettings::fog = true;
  // Clear as far as the crowd at the widest zoom; the outskirts' far rings are gone in it.
  engine::RenderSettings::fogStartDistance = 60;
  engine::RenderSettings::fogEndDistance = 170;
  engine::RenderSettings::ambientSkyColor = {0.58f, 0.6f, 0.64f, 1};
  engine::RenderSettings::ambientGroundColor = {0.4f, 0.38f, 0.36f, 1};
  // Low from the side, so the two visible faces of a building read differently.
  engine::RenderSettings::defaultSunDirection = {-0.45f, -0.75f, 0.5f};
}

void CityLook::Dress(engine::SceneObject& arena, const ArenaData& data, const ArenaData& outskirts) {
  ApplyAtmosphere();
  engine::SceneObject* city = engine::SceneObject::Create("City", &arena.transform());
  Draw(*engine::SceneObject::Create("Ground", &city->transform()), CityGround::Surface(data));
  Draw(*engine::SceneObject::Create("Props", &city->transform()), CityGround::Props(data));
  if (!outskirts.areas.empty()) {
    // Its ground runs under the arena's too; a little lower, the arena's covers it without flicker.
    engine::SceneObject* ground = engine::SceneObject::Create("OutskirtGround", &city->transform());
    ground->transform().set_position({0, -kOutskirtDrop, 0});
    Draw(*ground, CityGround::Surface(outskirts));
    Draw(*engine::SceneObject::Create("OutskirtProps", &city->transform()), CityGround::Props(outskirts));
  }

  Draw(*engine::SceneObject::Create("Border", &city->transform()),
       CityBorder::Build(CityBorder::Layout(data, outskirts)));

  engine::Transform* occluders = arena.transform().Find("Occluders");
  if (!occluders) return;
  for (engine::Transform* child : occluders->children()) {
    auto* model = child->gameObject().GetComponent<BuildingModel>();
    if (!model) continue;
    Draw(child->gameObject(), BuildingMesh::For(model->size));
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", model->color);
    child->gameObject().GetComponent<engine::MeshRenderer>()->SetPropertyBlock(block);
  }
}

}  // namespace content
