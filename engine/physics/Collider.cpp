#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/PhysicsCore.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Box2D needs a shape with some area; thinner ones are widened to this (units).
constexpr float kMinExtent = 0.01f;

}  // namespace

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
  if (!fixture_) return;
  Unlink();
  Link();
}

void Collider::Link() {
  PhysicsCore& core = PhysicsCore::Get();
  Rigidbody* rigidbody = GetComponent<Rigidbody>();
  b2Body* body = rigidbody ? rigidbody->body_ : nullptr;
  if (body) {
    rigidbody_ = rigidbody;
  } else {
    body = ownBody_ = core.AddStaticBody(*this);
  }

  Footprint footprint = Describe();
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (footprint.isBox) {
    box.SetAsBox(std::max(footprint.halfExtents.x, kMinExtent), std::max(footprint.halfExtents.y, kMinExtent),
                 b2Vec2(footprint.offset.x, footprint.offset.y), 0);
    def.shape = &box;
  } else {
    circle.m_radius = std::max(footprint.radius, kMinExtent);
    circle.m_p.Set(footprint.offset.x, footprint.offset.y);
    def.shape = &circle;
  }
  // Frictionless: the crowd slides past itself, and circles never pick up spin from a contact.
  def.friction = 0;
  def.restitution = 0;
  def.density = 0;  // mass is set per body, not from the shapes
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  localMinY_ = footprint.bottom;
  localMaxY_ = footprint.top;
  float height = rigidbody_ ? rigidbody_->height_ : placedPosition_.y;
  minY_ = height + localMinY_;
  maxY_ = height + localMaxY_;
  fixture_ = body->CreateFixture(&def);
  if (rigidbody_) core.ApplySettings(*rigidbody_);
}

void Collider::Unlink() {
  if (!fixture_) return;
  PhysicsCore& core = PhysicsCore::Get();
  fixture_->GetBody()->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (ownBody_) {
    core.RemoveStaticBody(*this);
  } else if (rigidbody_ && rigidbody_->body_) {
    core.ApplySettings(*rigidbody_);  // Box2D recomputes the mass when a shape goes
  }
  rigidbody_ = nullptr;
}

}  // namespace engine
