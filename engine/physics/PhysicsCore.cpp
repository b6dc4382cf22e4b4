#include "engine/physics/PhysicsCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Simulation.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Box2D clips any body to 2 units of travel per step; substeps keep fast bodies under that.
constexpr float kSubstep = 1.0f / 30.0f;   // s, longest substep
constexpr float kMaxSubstepTravel = 1.5f;  // units per substep, < 2
constexpr int kMaxSubsteps = 8;            // a longer frame loses the time beyond 8 substeps
constexpr int kVelocityIterations = 8;     // Box2D's recommended solver passes
constexpr int kPositionIterations = 3;
constexpr float kGravity = -9.81f;       // units/s², along y
constexpr float kFloorHeight = 0;        // the arena floor: a falling body stops here
constexpr float kMaxRayDistance = 1e6f;  // units; longer rays are cut here
// Queries test shapes where their transforms are now, but find candidates in Box2D's tree, which
// steps refresh. The search box is widened by this much to cover objects moved since the last step.
constexpr float kQuerySlack = 2;  // units

// Drag is Box2D's linear damping: v *= 1 / (1 + h * drag) per step of h seconds. From kPinnedDrag up the damping would
// leave under 3 % of the speed after one 30 Hz step, so the body is pinned instead: its velocity is dropped before and
// after every substep. Contacts can still nudge it within a step, as they would under a huge drag.
constexpr float kPinnedDrag = 1000;  // 1/s

// Leaders weigh 1 000 000 and members 0.0001, and Box2D is given that ratio as it is. With no gravity
// in the plane nothing stacks: a light body between heavy ones is only squeezed, never made to carry
// them, and position corrections are capped per iteration, so the solver stays bounded. Compressing
// the masses into a "solver-friendly" ratio was rejected: at any such ratio a crowd pressing on its
// leader (which every crowd does, its agents steer at the leader) pushes the leader along. Masses are
// only clamped so that inverse masses stay finite.
constexpr float kMinMass = 1e-6f, kMaxMass = 1e6f;
float SolverMass(float mass) { return std::clamp(mass, kMinMass, kMaxMass); }

// A body the game places by its transform arrives where it was put, overlapping whatever stands
// there. Box2D then shares the separation by mass, and the next placement overrides the mover's
// share: a leader placed into an idle leader of the same weight bulldozed it at full speed, frame
// after frame. So for the step after a placement the placed body passes through bodies as heavy as
// itself or heavier (they overlap, as a placement into them means), and still shoves lighter ones.
// See PairFilter::ShouldCollide.

// Kinematic bodies moved by their transform travel there by velocity within the step instead of
// being teleported: a teleport makes Box2D search the moved box for new pairs once more, and a
// crowd of walkers moved every frame made that search a sixth of the step. Moves longer than this
// (a respawn) are still teleports, so nothing is swept across the arena.
constexpr float kMaxKinematicGlide = 4;  // units per step

// Circle pairs are looked at again at least this often (steps, >= 1); a pair is kept when the two
// could close their gap within that time at their present speeds, plus kPairSlack (units) for
// speeds that change meanwhile. More steps: fewer re-checks, more pairs kept.
constexpr int kRecheckSteps = 4;
constexpr float kPairSlack = 0.3f;

bool IsPinned(const Rigidbody& body) { return body.drag() >= kPinnedDrag; }
bool Frozen(const Rigidbody& body, int flag) { return (body.constraints() & flag) != 0; }
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Centred circles look the same at every angle, so their bodies need no rotation from the transform.
bool AngleMatters(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() != b2Shape::e_circle) return true;
    if (static_cast<const b2CircleShape*>(shape)->m_p.LengthSquared() > 0) return true;
  }
  return false;
}

// Box2D gives a kinematic body infinite weight. Here its mass still counts: it pushes bodies as heavy
// as itself or lighter out of its way and passes through heavier ones, which a walker moved by its
// transform would otherwise shove along however heavy they are.
bool KinematicMeets(const Rigidbody* kinematic, const Rigidbody* other) {
  if (!kinematic || !other || !kinematic->isKinematic() || other->isKinematic()) return true;
  return other->mass() <= kinematic->mass();
}

bool InMask(const Collider& collider, int layerMask) {
  int layer = collider.gameObject().layer();
  return layer >= 0 && layer < SceneObject::kLayerCount && ((static_cast<uint32_t>(layerMask) >> layer) & 1u);
}

}  // namespace

PhysicsCore& PhysicsCore::Get() {
  static PhysicsCore* core = new PhysicsCore();
  return *core;
}

PhysicsCore::PhysicsCore() : world_(b2Vec2(0, 0)) {
  world_.SetContactFilter(&filter_);
  world_.SetContinuousPhysics(false);  // no bullets in a crowd; tunnelling is bounded by substeps
  Simulation::AddWorld([](float seconds) { Get().Step(seconds); });
}

template <class T>
void PhysicsCore::SwapRemove(std::vector<T*>& list, int& slot) {
  T* last = list.back();
  list[static_cast<size_t>(slot)] = last;
  last->slot_ = slot;
  list.pop_back();
  slot = -1;
}

Collider& PhysicsCore::ColliderOf(b2Fixture& fixture) {
  return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

float PhysicsCore::PlanarAngle(Quaternion rotation) {
  Vector3 f = rotation * Vector3::forward();
  float yaw;
  if (f.x * f.x + f.z * f.z > 1e-12f) {
    yaw = std::atan2(f.x, f.z);
  } else {
    Vector3 r = rotation * Vector3::right();  // facing straight up or down
    yaw = std::atan2(-r.z, r.x);
  }
  return -yaw;  // yaw turns clockwise seen from above; Box2D angles turn counter-clockwise
}

bool PhysicsCore::PairFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Collider& ca = ColliderOf(*a);
  const Collider& cb = ColliderOf(*b);
  if (ca.isTrigger_ || cb.isTrigger_) return false;
  if (!KinematicMeets(ca.rigidbody_, cb.rigidbody_) || !KinematicMeets(cb.rigidbody_, ca.rigidbody_)) return false;
  auto placementMeets = [](const Rigidbody* placed, const Rigidbody* other) {
    return !placed || !other || !placed->placed_ || other->mass() < placed->mass();
  };
  if (!placementMeets(ca.rigidbody_, cb.rigidbody_) || !placementMeets(cb.rigidbody_, ca.rigidbody_)) return false;
  // The plane holds every body; shapes at heights that do not meet must not touch.
  if (ca.minY_ > cb.maxY_ || cb.minY_ > ca.maxY_) return false;
  return MayMeetSoon(*a, *b);
}

// Box2D pairs every two shapes whose padded boxes overlap, and pads each box by four times its
// motion: in a running crowd a body had some twenty pairs of which one in eight touched, and
// creating and colliding them was most of a step. Two circles that cannot close the gap between
// them before their pair is looked at again are left unpaired: every body's pairs are looked at
// again at least every kRecheckSteps steps (and whenever Box2D moves its box).
bool PhysicsCore::PairFilter::MayMeetSoon(const b2Fixture& a, const b2Fixture& b) const {
  const b2Shape* sa = a.GetShape();
  const b2Shape* sb = b.GetShape();
  const b2Body* ba = a.GetBody();
  const b2Body* bb = b.GetBody();
  if (sa->GetType() != b2Shape::e_circle || sb->GetType() != b2Shape::e_circle) return true;
  if (ba->GetType() == b2_staticBody || bb->GetType() == b2_staticBody) return true;
  b2Vec2 gap = ba->GetWorldPoint(static_cast<const b2CircleShape*>(sa)->m_p) -
               bb->GetWorldPoint(static_cast<const b2CircleShape*>(sb)->m_p);
  float closing = (ba->GetLinearVelocity() - bb->GetLinearVelocity()).Length();
  float reach = sa->m_radius + sb->m_radius + kPairSlack + closing * substep * (kRecheckSteps + 1);
  return gap.LengthSquared() <= reach * reach;
}

void PhysicsCore::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.body_) return;
  Transform& t = rigidbody.transform();
  Vector3 p = t.position();
  if (!IsFinite(p)) {
    Log::Error("physics", "Rigidbody on '" + rigidbody.gameObject().name() + "' has no finite position; placed at 0");
    p = Vector3::zero();
  }
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = Planar(p);
  def.angle = PlanarAngle(t.rotation());
  def.linearVelocity = Planar(rigidbody.settings_.velocity);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rigidbody);
  rigidbody.body_ = world_.CreateBody(&def);
  rigidbody.height_ = p.y;
  rigidbody.verticalSpeed_ = rigidbody.settings_.velocity.y;
  rigidbody.settings_.velocity = Vector3::zero();  // a pending velocity applies once
  rigidbody.writtenPosition_ = p;
  rigidbody.writtenRotation_ = t.rotation();
  rigidbody.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rigidbody);
  ApplySettings(rigidbody);
  // Colliders that became static before this body existed move over to it.
  for (Collider* c : rigidbody.gameObject().GetComponents<Collider>()) {
    if (c->ownBody_) {
      c->Unlink();
      c->Link();
    }
  }
}

void PhysicsCore::RemoveBody(Rigidbody& rigidbody) {
  b2Body* body = rigidbody.body_;
  if (!body) return;
  rigidbody.body_ = nullptr;
  // Relinking below calls no game code, so one scratch list serves every removal.
  std::vector<Collider*>& attached = detached_;
  attached.clear();
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) attached.push_back(&ColliderOf(*f));
  for (Collider* c : attached) c->Unlink();
  world_.DestroyBody(body);
  SwapRemove(bodies_, rigidbody.slot_);
  // Colliders that stay in the scene without the body become static; not while their object goes.
  for (Collider* c : attached) {
    if (c->isActiveAndEnabled() && c->gameObject().activeInHierarchy()) c->Link();
  }
}

void PhysicsCore::ApplySettings(Rigidbody& rigidbody) {
  b2Body* body = rigidbody.body_;
  body->SetType(rigidbody.isKinematic() ? b2_kinematicBody : b2_dynamicBody);
  // The plane has one rotation, about the vertical; tilting about x or z never happens.
  body->SetFixedRotation(Frozen(rigidbody, RigidbodyConstraints::FreezeRotationY));
  body->SetLinearDamping(IsPinned(rigidbody) ? 0 : rigidbody.drag());
  // Box2D resets the mass whenever shapes, type or rotation lock change, so it is set last.
  b2MassData mass;
  mass.mass = SolverMass(rigidbody.mass());
  mass.center.SetZero();
  mass.I = mass.mass * 0.5f;
  body->SetMassData(&mass);
}

b2Body* PhysicsCore::AddStaticBody(Collider& collider) {
  Transform& t = collider.transform();
  collider.placedPosition_ = t.position();
  collider.placedRotation_ = t.rotation();
  if (!IsFinite(collider.placedPosition_)) {
    Log::Error("physics", "Collider on '" + collider.gameObject().name() + "' has no finite position; placed at 0");
    collider.placedPosition_ = Vector3::zero();
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = Planar(collider.placedPosition_);
  def.angle = PlanarAngle(collider.placedRotation_);
  collider.slot_ = static_cast<int>(statics_.size());
  statics_.push_back(&collider);
  return world_.CreateBody(&def);
}

void PhysicsCore::RemoveStaticBody(Collider& collider) {
  world_.DestroyBody(collider.ownBody_);
  collider.ownBody_ = nullptr;
  SwapRemove(statics_, collider.slot_);
}

void PhysicsCore::Refilter(Rigidbody& rigidbody) {
  for (b2Fixture* f = rigidbody.body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsCore::SetHeight(b2Body& body, float height) {
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    Collider& c = ColliderOf(*f);
    c.minY_ = height + c.localMinY_;
    c.maxY_ = height + c.localMaxY_;
    f->Refilter();
  }
}

void PhysicsCore::Step(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  seconds = std::min(seconds, kSubstep * kMaxSubsteps);
  ReadStaticTransforms();
  float fastest = ReadTransforms(seconds);
  float byTime = std::ceil(seconds / kSubstep - 1e-3f);
  float byTravel = std::ceil(fastest * seconds / kMaxSubstepTravel);
  int substeps = static_cast<int>(std::clamp(std::max(byTime, byTravel), 1.0f, static_cast<float>(kMaxSubsteps)));
  for (int i = 0; i < substeps; ++i) SolveSubstep(seconds / static_cast<float>(substeps));
  for (Rigidbody* rb : placed_) {
    rb->placed_ = false;
    Refilter(*rb);
  }
  placed_.clear();
  RecheckPairs();
  WriteTransforms(seconds);
}

// A share of the bodies has its pairs looked at again, so that every pair the filter left out is
// looked at within kRecheckSteps steps.
void PhysicsCore::RecheckPairs() {
  size_t count = (bodies_.size() + kRecheckSteps - 1) / kRecheckSteps;
  for (size_t k = 0; k < count && !bodies_.empty(); ++k) {
    recheckCursor_ = recheckCursor_ + 1 < bodies_.size() ? recheckCursor_ + 1 : 0;
    for (b2Fixture* f = bodies_[recheckCursor_]->body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }
}

// Static colliders are not expected to move, but one that does is carried along rather than left
// behind in the world.
void PhysicsCore::ReadStaticTransforms() {
  for (Collider* c : statics_) {
    Transform& t = c->transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    if (p == c->placedPosition_ && q == c->placedRotation_) continue;
    if (!IsFinite(p)) continue;
    c->placedPosition_ = p;
    c->placedRotation_ = q;
    c->ownBody_->SetTransform(Planar(p), PlanarAngle(q));
    SetHeight(*c->ownBody_, p.y);
  }
}

float PhysicsCore::ReadTransforms(float seconds) {
  float fastest = 0;
  startAngles_.resize(bodies_.size());
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& rb = *bodies_[i];
    b2Body& body = *rb.body_;
    Transform& t = rb.transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    if (!IsFinite(p)) {
      if (!rb.reportedBadPlacement_) {
        Log::Error("physics", "Rigidbody on '" + rb.gameObject().name() + "' moved to a non-finite position; ignored");
        rb.reportedBadPlacement_ = true;
      }
      p = rb.writtenPosition_;
    }
    bool moved = p.x != rb.writtenPosition_.x || p.z != rb.writtenPosition_.z;
    bool turned = q != rb.writtenRotation_ && AngleMatters(body);
    b2Vec2 glide = b2Vec2_zero;
    if (moved && rb.isKinematic() && !turned) {
      b2Vec2 move = Planar(p) - body.GetPosition();
      if (move.LengthSquared() <= kMaxKinematicGlide * kMaxKinematicGlide) {
        glide = (1 / seconds) * move;
        moved = false;
      }
    }
    if (moved || turned) {
      body.SetTransform(moved ? Planar(p) : body.GetPosition(), turned ? PlanarAngle(q) : body.GetAngle());
    }
    if (moved && !rb.isKinematic() && !IsPinned(rb)) {
      rb.placed_ = true;
      placed_.push_back(&rb);
      Refilter(rb);
    }
    if (p.y != rb.height_) {
      rb.height_ = p.y;
      SetHeight(body, p.y);
    }
    rb.writtenPosition_ = p;
    rb.writtenRotation_ = q;
    startAngles_[i] = body.GetAngle();

    if (rb.isKinematic()) {
      body.SetLinearVelocity(glide);
      fastest = std::max(fastest, glide.Length());
      continue;
    }
    if (IsPinned(rb)) {
      body.SetLinearVelocity(b2Vec2_zero);
      continue;
    }
    b2Vec2 v = body.GetLinearVelocity();
    if (Frozen(rb, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (Frozen(rb, RigidbodyConstraints::FreezePositionZ)) v.y = 0;
    body.SetLinearVelocity(v);
    fastest = std::max(fastest, v.Length());
  }
  return fastest;
}

// Box2D separates overlapping bodies by moving them directly, after the velocities are integrated.
// That move is whatever the body did beyond its velocity, so it can be capped per body afterwards:
// this is the maximum depenetration velocity.
void PhysicsCore::SolveSubstep(float seconds) {
  filter_.substep = seconds;
  startPositions_.resize(bodies_.size());
  for (size_t i = 0; i < bodies_.size(); ++i) startPositions_[i] = bodies_[i]->body_->GetPosition();
  world_.Step(seconds, kVelocityIterations, kPositionIterations);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& rb = *bodies_[i];
    b2Body& body = *rb.body_;
    if (body.GetType() != b2_dynamicBody || !body.IsAwake()) continue;
    b2Vec2 start = startPositions_[i];
    b2Vec2 position = body.GetPosition();
    b2Vec2 v = body.GetLinearVelocity();
    b2Vec2 travelled = start + seconds * v;
    b2Vec2 push = position - travelled;
    float cap = rb.maxDepenetrationVelocity() * seconds;
    b2Vec2 kept = position;
    if (push.LengthSquared() > cap * cap) kept = travelled + (cap / push.Length()) * push;
    if (Frozen(rb, RigidbodyConstraints::FreezePositionX)) {
      kept.x = start.x;
      v.x = 0;
    }
    if (Frozen(rb, RigidbodyConstraints::FreezePositionZ)) {
      kept.y = start.y;
      v.y = 0;
    }
    if (IsPinned(rb)) v.SetZero();
    if (kept != position) body.SetTransform(kept, body.GetAngle());
    body.SetLinearVelocity(v);
  }
}

void PhysicsCore::WriteTransforms(float seconds) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& rb = *bodies_[i];
    b2Body& body = *rb.body_;
    float y = rb.height_;
    if (Frozen(rb, RigidbodyConstraints::FreezePositionY) || rb.isKinematic() || IsPinned(rb)) {
      rb.verticalSpeed_ = 0;
    } else {
      if (rb.useGravity()) rb.verticalSpeed_ += kGravity * seconds;
      float next = y + rb.verticalSpeed_ * seconds;
      if (y >= kFloorHeight && next < kFloorHeight) {
        next = kFloorHeight;
        rb.verticalSpeed_ = 0;
      }
      y = next;
    }
    Transform& t = rb.transform();
    if (rb.isKinematic()) {
      body.SetLinearVelocity(b2Vec2_zero);  // its glide ends where its transform put it
      continue;
    }
    b2Vec2 planar = body.GetPosition();
    Vector3 p(planar.x, y, planar.y);
    if (p != rb.writtenPosition_) {
      t.set_position(p);
      rb.writtenPosition_ = p;
    }
    if (y != rb.height_) {
      rb.height_ = y;
      SetHeight(body, y);
    }
    float turn = body.GetAngle() - startAngles_[i];
    if (turn != 0) {
      t.set_rotation(Quaternion::AngleAxis(-turn * Mathf::Rad2Deg, Vector3::up()) * t.rotation());
      rb.writtenRotation_ = t.rotation();
    }
  }
}

int PhysicsCore::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, Collider** results, int capacity,
                                int layerMask) {
  if (capacity <= 0) return 0;
  if (!results) {
    Log::Error("physics", "OverlapCapsule: no result array for a capacity of " + std::to_string(capacity));
    return 0;
  }
  if (!IsFinite(point0) || !IsFinite(point1) || !(radius >= 0) || !std::isfinite(radius)) {
    Log::Error("physics", "OverlapCapsule: the capsule is not finite");
    return 0;
  }
  struct Query : b2QueryCallback {
    Vector3 a, b;
    float radius;
    Collider** results;
    int capacity, mask, count = 0;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider& c = ColliderOf(*fixture);
      if (!InMask(c, mask) || !c.OverlapsCapsule(a, b, radius)) return true;
      results[count++] = &c;
      return count < capacity;
    }
  } query;
  query.a = point0;
  query.b = point1;
  query.radius = radius;
  query.results = results;
  query.capacity = capacity;
  query.mask = layerMask;
  b2AABB box;
  float reach = radius + kQuerySlack;
  box.lowerBound.Set(std::min(point0.x, point1.x) - reach, std::min(point0.z, point1.z) - reach);
  box.upperBound.Set(std::max(point0.x, point1.x) + reach, std::max(point0.z, point1.z) + reach);
  world_.QueryAABB(&query, box);
  return query.count;
}

int PhysicsCore::Raycast(const Ray& ray, float maxDistance, RaycastHit* results, int capacity, int layerMask) {
  if (capacity <= 0) return 0;
  if (!results) {
    Log::Error("physics", "Raycast: no result array for a capacity of " + std::to_string(capacity));
    return 0;
  }
  float length = ray.direction.magnitude();
  if (!IsFinite(ray.origin) || !std::isfinite(length) || length == 0 || !(maxDistance >= 0)) {
    Log::Error("physics", "Raycast: the ray has no finite origin, direction or length");
    return 0;
  }
  struct Query : b2QueryCallback {
    Ray ray;
    float reach;
    int mask;
    std::vector<RaycastHit>* hits;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider& c = ColliderOf(*fixture);
      if (c.isTrigger() || !InMask(c, mask)) return true;
      auto* box = dynamic_cast<BoxCollider*>(&c);
      if (!box) return true;
      if (auto hit = box->Raycast(ray, reach)) hits->push_back(*hit);
      return true;
    }
  } query;
  query.ray = {ray.origin, ray.direction / length};
  query.reach = std::min(maxDistance, kMaxRayDistance);
  query.mask = layerMask;
  query.hits = &rayHits_;
  rayHits_.clear();
  Vector3 end = query.ray.GetPoint(query.reach);
  b2AABB box;
  box.lowerBound.Set(std::min(ray.origin.x, end.x) - kQuerySlack, std::min(ray.origin.z, end.z) - kQuerySlack);
  box.upperBound.Set(std::max(ray.origin.x, end.x) + kQuerySlack, std::max(ray.origin.z, end.z) + kQuerySlack);
  world_.QueryAABB(&query, box);
  std::stable_sort(rayHits_.begin(), rayHits_.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  int count = std::min(capacity, static_cast<int>(rayHits_.size()));
  std::copy_n(rayHits_.begin(), count, results);
  return count;
}

}  // namespace engine
