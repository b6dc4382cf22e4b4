/*
 * Checks new settings, stores them in settings_ and, while the body is simulated, has PhysicsCore
 * apply those its disc depends on. Outside the simulation the stored values simply wait. Velocity
 * differs: the core holds it during simulation, settings_ otherwise, and simulated() picks the
 * side.
 */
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

// The core lists bodies by raw pointer, so one destroyed while still simulated has to leave that
// list here.
Rigidbody::~Rigidbody() {
  if (simulated()) PhysicsCore::Get().RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsCore::Get().AddBody(*this); }

void Rigidbody::OnDisable() { PhysicsCore::Get().RemoveBody(*this); }

void Rigidbody::set_mass(float mass) {
  // The negated comparison also catches NaN, which compares false with everything; infinity needs
  // its own test.
  if (!(mass > 0) || !std::isfinite(mass)) return Reject("mass (must be positive)", mass);
  settings_.mass = mass;
  if (simulated()) PhysicsCore::Get().ApplySettings(*this);
}

void Rigidbody::set_drag(float drag) {
  if (!(drag >= 0)) return Reject("drag (must be >= 0)", drag);
  settings_.drag = drag;
  if (simulated()) PhysicsCore::Get().ApplySettings(*this);
}

// Stored without a call to ApplySettings, even while simulated.
void Rigidbody::set_useGravity(bool useGravity) { settings_.useGravity = useGravity; }

void Rigidbody::set_isKinematic(bool isKinematic) {
  settings_.isKinematic = isKinematic;
  if (simulated()) PhysicsCore::Get().ApplySettings(*this);
}

void Rigidbody::set_constraints(int constraints) {
  settings_.constraints = constraints;
  if (simulated()) PhysicsCore::Get().ApplySettings(*this);
}

void Rigidbody::set_maxDepenetrationVelocity(float speed) {
  if (!(speed >= 0)) return Reject("maximum depenetration velocity (must be >= 0)", speed);
  settings_.maxDepenetrationVelocity = speed;
}

Vector3 Rigidbody::velocity() const { return simulated() ? PhysicsCore::Get().Velocity(*this) : settings_.velocity; }

void Rigidbody::set_velocity(Vector3 velocity) {
  // One NaN or infinite component rejects the whole vector, and the previous velocity stays.
  if (!IsFinite(velocity)) {
    Log::Error("physics", "Rigidbody velocity rejected: not finite");
    return;
  }
  if (simulated()) {
    PhysicsCore::Get().SetVelocity(*this, velocity);
  } else {
    settings_.velocity = velocity;
  }
}

// Outside the simulation this does nothing, and the request is not remembered.
void Rigidbody::Sleep() {
  if (simulated()) PhysicsCore::Get().Sleep(*this);
}

void Rigidbody::WakeUp() {
  if (simulated()) PhysicsCore::Get().WakeUp(*this);
}

// A body that is not simulated reports false.
bool Rigidbody::IsSleeping() const { return simulated() && PhysicsCore::Get().IsSleeping(*this); }

}  // namespace engine
