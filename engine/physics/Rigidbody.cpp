#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsCore.h"

namespace engine {

namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void Reject(const char* what, float value) {
  Log::Error("physics", std::string("Rigidbody ") + what + " rejected: " + std::to_string(value));
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (body_) PhysicsCore::Get().RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsCore::Get().AddBody(*this); }

void Rigidbody::OnDisable() { PhysicsCore::Get().RemoveBody(*this); }

void Rigidbody::set_mass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) return Reject("mass (must be positive)", mass);
  settings_.mass = mass;
  if (!body_) return;
  PhysicsCore::Get().ApplySettings(*this);
  PhysicsCore::Get().Refilter(*this);
}

void Rigidbody::set_drag(float drag) {
  if (!(drag >= 0)) return Reject("drag (must be >= 0)", drag);
  settings_.drag = drag;
  if (body_) PhysicsCore::Get().ApplySettings(*this);
}

void Rigidbody::set_useGravity(bool useGravity) { settings_.useGravity = useGravity; }

void Rigidbody::set_isKinematic(bool isKinematic) {
  settings_.isKinematic = isKinematic;
  if (body_) PhysicsCore::Get().ApplySettings(*this);
}

void Rigidbody::set_constraints(int constraints) {
  settings_.constraints = constraints;
  if (body_) PhysicsCore::Get().ApplySettings(*this);
}

void Rigidbody::set_maxDepenetrationVelocity(float speed) {
  if (!(speed >= 0)) return Reject("maximum depenetration velocity (must be >= 0)", speed);
  settings_.maxDepenetrationVelocity = speed;
}

Vector3 Rigidbody::velocity() const {
  if (!body_) return settings_.velocity;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, verticalSpeed_, v.y};
}

void Rigidbody::set_velocity(Vector3 velocity) {
  if (!IsFinite(velocity)) {
    Log::Error("physics", "Rigidbody velocity rejected: not finite");
    return;
  }
  if (!body_) {
    settings_.velocity = velocity;
    return;
  }
  body_->SetLinearVelocity(PhysicsCore::Planar(velocity));
  verticalSpeed_ = velocity.y;
}

void Rigidbody::Sleep() {
  if (!body_) return;
  body_->SetAwake(false);
  verticalSpeed_ = 0;
}

void Rigidbody::WakeUp() {
  if (body_) body_->SetAwake(true);
}

bool Rigidbody::IsSleeping() const { return body_ && !body_->IsAwake(); }

}  // namespace engine
