#pragma once
// Small builders of crowd bodies and buildings for the physics tests.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kLeaderMass = 1000000;
constexpr float kMemberMass = 0.0001f;
constexpr int kUpright = 116;  // height and every rotation frozen, as the game sets it

// An upright body on the floor, as the game builds leaders and members.
inline engine::Rigidbody* MakeBody(const std::string& name, engine::Vector3 position, float mass = kMemberMass,
                                   float radius = 0.5f, int layer = 0) {
  engine::SceneObject* object = engine::SceneObject::Create(name);
  object->set_layer(layer);
  object->transform().set_position(position);
  auto* capsule = object->AddComponent<engine::CapsuleCollider>();
  capsule->set_radius(radius);
  capsule->set_height(3 * radius);
  capsule->set_center({0, 1.5f * radius, 0});
  auto* body = object->AddComponent<engine::Rigidbody>();
  body->set_mass(mass);
  body->set_useGravity(false);
  body->set_constraints(kUpright);
  return body;
}

// A static box standing on the floor (or raised by `bottom`), like the arena's buildings.
inline engine::BoxCollider* MakeBox(const std::string& name, engine::Vector3 footCentre, engine::Vector3 size,
                                    int layer = 0, float bottom = 0) {
  engine::SceneObject* object = engine::SceneObject::Create(name);
  object->set_layer(layer);
  object->transform().set_position({footCentre.x, bottom, footCentre.z});
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->set_size(size);
  box->set_center({0, size.y / 2, 0});
  return box;
}

inline engine::Vector3 PositionOf(const engine::Component* c) { return c->transform().position(); }

}  // namespace physics_test
