#include "content/arena/ArenaBuilder.h"

#include "content/arena/ArenaLayout.h"
#include "content/arena/BuildingModel.h"
#include "content/city/CityLook.h"
#include "content/city/CityOutskirts.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/movement/OcclusionManager.h"
#include "game/pathing/NavMeshHelp.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

SceneObject* Place(const std::string& name, engine::Transform& parent, const ArenaPose& pose) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->transform().SetPositionAndRotation(pose.position, engine::Quaternion::Euler(pose.angle));
  return o;
}

// A box that marks a region for code to read (a wander area); it takes no part in the simulation.
engine::BoxCollider* MarkerBox(const std::string& name, engine::Transform& parent, const ArenaBox& box) {
  SceneObject* o = Place(name, parent, {box.center, Vector3::zero()});
  o->set_layer(ArenaBuilder::kMarkerLayer);
  auto* collider = o->AddComponent<engine::BoxCollider>();
  collider->set_size(box.size);
  collider->set_isTrigger(true);
  collider->set_enabled(false);
  return collider;
}

}  // namespace

SceneObject* ArenaBuilder::Build(const ArenaData& data, std::shared_ptr<engine::NavMesh> mesh) {
  SceneObject* root = SceneObject::Create("Arena");
  // Built inactive and switched on at the end, so every component wakes with its fields set
  // (and the mesh is active before anything that reads it), whether or not the scene is running.
  root->SetActive(false);
  engine::Transform& t = root->transform();
  root->AddComponent<engine::NavMeshSurface>()->mesh = std::move(mesh);
  root->AddComponent<game::NavMeshHelp>()->preArea = data.groundArea;
  auto* layout = root->AddComponent<ArenaLayout>();
  layout->data = data;

  // The occluders' parent: every direct child is a building with a box collider, a model and a
  // renderer, which the manager on this object fades when it hides the player's leader.
  SceneObject* occluders = SceneObject::Create("Occluders", &t);
  auto* occlusion = occluders->AddComponent<game::OcclusionManager>();
  occlusion->clearRadius = data.view.clearRadius;
  occlusion->memberSpacing = data.view.memberSpacing;
  // The outskirts' buildings fade like the arena's when they stand in the view; nobody can reach
  // them, so their boxes never touch a body.
  const ArenaData outskirts = CityOutskirts::Layout(data);
  for (const auto* buildings : {&data.buildings, &outskirts.buildings}) {
    for (const ArenaBuilding& b : *buildings) {
      SceneObject* o = Place(b.name, occluders->transform(), {b.position, {0, b.yaw, 0}});
      o->set_layer(b.layer);
      auto* box = o->AddComponent<engine::BoxCollider>();
      box->set_center({0, b.size.y * 0.5f, 0});
      box->set_size(b.size);
      auto* model = o->AddComponent<BuildingModel>();
      model->size = b.size;
      model->color = b.color;
    }
  }

  // Walls round the ground keep shoved bodies on the map; they are not occluders.
  SceneObject* walls = SceneObject::Create("Walls", &t);
  engine::Vector2 lo = data.groundMin, hi = data.groundMax, mid = (lo + hi) * 0.5f;
  float w = hi.x - lo.x + 2 * kWallThickness, d = hi.y - lo.y + 2 * kWallThickness, half = kWallThickness * 0.5f;
  const ArenaBox sides[] = {{{mid.x, 0, lo.y - half}, {w, kWallHeight, kWallThickness}},
                            {{mid.x, 0, hi.y + half}, {w, kWallHeight, kWallThickness}},
                            {{lo.x - half, 0, mid.y}, {kWallThickness, kWallHeight, d}},
                            {{hi.x + half, 0, mid.y}, {kWallThickness, kWallHeight, d}}};
  for (const ArenaBox& side : sides) {
    SceneObject* o = Place("Wall", walls->transform(), {side.center, Vector3::zero()});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->set_center({0, kWallHeight * 0.5f, 0});
    box->set_size(side.size);
  }

  Place("PlayerBornPos", t, data.player);
  SceneObject* robots = SceneObject::Create("RobotBornPos", &t);
  for (size_t i = 0; i < data.robots.size(); ++i) Place(std::to_string(i), robots->transform(), data.robots[i]);
  layout->robotWander = MarkerBox("RobotMoveRang", t, data.robotWander);

  SceneObject* spawners = SceneObject::Create("Spawners", &t);
  for (const ArenaSpawner& s : data.spawners) {
    SceneObject* o = SceneObject::Create(s.name, &spawners->transform());
    Place("BornPos", o->transform(), s.spawn);
    MarkerBox("Range", o->transform(), s.wander);
  }
  CityLook::Dress(*root, data, outskirts);
  root->SetActive(true);
  return root;
}

}  // namespace content
