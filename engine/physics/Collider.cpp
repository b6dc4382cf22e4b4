/*
 * Links a shape to the physics core while it is enabled, either on its object's simulated
 * Rigidbody or as a static of its own. Rebuild unlinks and links again so that a fresh footprint
 * is taken.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/PhysicsCore.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() { Unlink(); }

void Collider::OnEnable() { Link(); }

void Collider::OnDisable() { Unlink(); }

void Collider::set_isTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  Rebuild();
}

Rigidbody* Collider::attachedRigidbody() const { return rigidbody_; }

void Collider::Rebuild() {
  if (!linked()) return;
  Unlink();
  Link();
}

void Collider::Link() {
  footprint_ = Describe();
  Rigidbody* rigidbody = GetComponent<Rigidbody>();
  if (rigidbody && rigidbody->simulated()) {
    PhysicsCore::Get().Attach(*this, *rigidbody);
  } else {
    PhysicsCore::Get().AddStatic(*this);
  }
}

void Collider::Unlink() {
  // Goes by what the last link set up, as the Rigidbody's state may have changed since.
  if (ownBody_) {
    PhysicsCore::Get().RemoveStatic(*this);
  } else if (rigidbody_) {
    PhysicsCore::Get().Detach(*this);
  }
}

}  // namespace engine
