#include "engine/physics/PhysicsCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FramePhases.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Simulation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Moving bodies are discs: every shape the game moves stands upright in the plane, and a crowd of
// ten thousand is ten thousand circles. Box2D paired them through padded boxes in its tree (some
// twenty pairs per body of which one touched) and spent most of a step making and colliding those
// pairs; a spatial hash of same-sized discs finds the touching ones directly. Box2D keeps the static
// shapes, which its tree finds for the discs and for the queries.

namespace {

// Discs travel at most this far per substep: contacts between discs are found where they stand, so
// this bounds how far one runs into another before they meet. No body passes through a wall at any
// speed: the solver sweeps each disc's way through a step against the static shapes.
constexpr float kSubstep = 1.0f / 30.0f;   // s, longest substep
constexpr float kMaxSubstepTravel = 1.5f;  // units per substep
constexpr int kMaxSubsteps = 8;            // a longer frame loses the time beyond 8 substeps
constexpr float kGravity = -9.81f;         // units/s², along y
constexpr float kFloorHeight = 0;          // the arena floor: a falling body stops here
constexpr float kMaxRayDistance = 1e6f;    // units; longer rays are cut here
// Queries test shapes where their transforms are now, but find candidates where the last step left
// them. The search box is widened by this much to cover objects moved since.
constexpr float kQuerySlack = 2;  // units

// Drag damps velocity: v *= 1 / (1 + h * drag) per step of h seconds. From kPinnedDrag up the damping would
// leave under 3 % of the speed after one 30 Hz step, so the body is pinned instead: its velocity is dropped before and
// after every substep. Contacts can still nudge it within a step, as they would under a huge drag.
constexpr float kPinnedDrag = 1000;  // 1/s

// Leaders weigh 1 000 000 and members 0.0001, and the solver takes that ratio as it is: with no
// gravity in the plane nothing stacks, a light body between heavy ones is only squeezed, and position
// corrections are capped per pass. Compressing the masses into a "solver-friendly" ratio was
// rejected: at any such ratio a crowd pressing on its leader (which every crowd does, its agents steer
// at the leader) pushes the leader along.

// A body the game places by its transform arrives where it was put, overlapping whatever stands
// there. The solver then shares the separation by mass, and the next placement overrides the mover's
// share: a leader placed into an idle leader of the same weight bulldozed it at full speed, frame
// after frame. So for the step after a placement the placed body passes through bodies as heavy as
// itself or heavier (they overlap, as a placement into them means), and still shoves lighter ones.

// Kinematic bodies moved by their transform travel there by velocity within the step, pushing what
// is in the way. Moves longer than this (a respawn) are teleports, so nothing is swept across the
// arena.
constexpr float kMaxKinematicGlide = 4;  // units per step

bool IsPinned(const Rigidbody& body) { return body.drag() >= kPinnedDrag; }
bool Frozen(const Rigidbody& body, int flag) { return (body.constraints() & flag) != 0; }
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool InMask(const Collider& collider, int layerMask) {
  int layer = collider.gameObject().layer();
  return layer >= 0 && layer < SceneObject::kLayerCount && ((static_cast<uint32_t>(layerMask) >> layer) & 1u);
}

// Box2D needs a shape with some area; thinner ones are widened to this (units).
constexpr float kMinExtent = 0.01f;

b2Vec2 ToBox2D(Vector2 v) { return {v.x, v.y}; }

b2AABB Box(Vector2 lower, Vector2 upper) {
  b2AABB box;
  box.lowerBound = ToBox2D(lower);
  box.upperBound = ToBox2D(upper);
  return box;
}

}  // namespace

PhysicsCore& PhysicsCore::Get() {
  static PhysicsCore* core = new PhysicsCore();
  return *core;
}

PhysicsCore::PhysicsCore() : world_(b2Vec2(0, 0)), staticShapes_(world_), discs_(staticShapes_) {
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

int PhysicsCore::Statics::Near(Vector2 lower, Vector2 upper, const Obstacle** out, int capacity) {
  struct Query : b2QueryCallback {
    const std::vector<Obstacle>* obstacles;
    const Obstacle** out;
    int capacity, count = 0;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider& c = ColliderOf(*fixture);
      if (c.isTrigger()) return true;
      if (count < capacity) out[count] = &(*obstacles)[static_cast<size_t>(c.slot_)];
      ++count;
      return true;
    }
  } query;
  query.obstacles = &obstacles;
  query.out = out;
  query.capacity = capacity;
  world_.QueryAABB(&query, Box(lower, upper));
  return query.count;
}

void PhysicsCore::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.simulated()) return;
  Transform& t = rigidbody.transform();
  Vector3 p = t.position();
  if (!IsFinite(p)) {
    Log::Error("physics", "Rigidbody on '" + rigidbody.gameObject().name() + "' has no finite position; placed at 0");
    p = Vector3::zero();
  }
  Disc disc;
  disc.position = Planar(p);
  disc.velocity = Planar(rigidbody.settings_.velocity);
  rigidbody.slot_ = discs_.Add(disc);
  bodies_.push_back(&rigidbody);
  rigidbody.height_ = p.y;
  rigidbody.verticalSpeed_ = rigidbody.settings_.velocity.y;
  rigidbody.settings_.velocity = Vector3::zero();  // a pending velocity applies once
  rigidbody.writtenPosition_ = p;
  ApplySettings(rigidbody);
  // Colliders that became static before this body existed move over to it. Relinking neither adds
  // nor removes a body, so one scratch list serves here and in RemoveBody.
  rigidbody.gameObject().GetComponents(colliderScratch_);
  for (Collider* c : colliderScratch_) {
    if (c->ownBody_) {
      c->Unlink();
      c->Link();
    }
  }
  Reshape(rigidbody);
}

void PhysicsCore::RemoveBody(Rigidbody& rigidbody) {
  if (!rigidbody.simulated()) return;
  std::vector<Collider*>& attached = colliderScratch_;
  attached.clear();
  for (Collider* c = rigidbody.colliders_; c; c = c->nextOnBody_) attached.push_back(c);
  for (Collider* c : attached) c->Unlink();
  discs_.Remove(rigidbody.slot_);
  SwapRemove(bodies_, rigidbody.slot_);
  // Colliders that stay in the scene without the body become static; not while their object goes.
  for (Collider* c : attached) {
    if (c->isActiveAndEnabled() && c->gameObject().activeInHierarchy()) c->Link();
  }
}

void PhysicsCore::ApplySettings(Rigidbody& rigidbody) {
  Disc& disc = discs_[rigidbody.slot_];
  disc.kinematic = rigidbody.isKinematic();
  disc.damping = IsPinned(rigidbody) ? 0 : rigidbody.drag();
  disc.mass = rigidbody.mass();
  discs_.Wake(rigidbody.slot_);  // a body given new settings takes part again at once
}

Vector3 PhysicsCore::Velocity(const Rigidbody& rigidbody) const {
  Vector2 v = discs_[rigidbody.slot_].velocity;
  return {v.x, rigidbody.verticalSpeed_, v.y};
}

// A new velocity wakes a sleeping body, unless it is zero.
void PhysicsCore::SetVelocity(Rigidbody& rigidbody, Vector3 velocity) {
  Disc& disc = discs_[rigidbody.slot_];
  disc.velocity = Planar(velocity);
  rigidbody.verticalSpeed_ = velocity.y;
  if (disc.velocity.sqrMagnitude() > 0) discs_.Wake(rigidbody.slot_);
}

void PhysicsCore::Sleep(Rigidbody& rigidbody) {
  discs_.Sleep(rigidbody.slot_);
  rigidbody.verticalSpeed_ = 0;
}

void PhysicsCore::WakeUp(Rigidbody& rigidbody) { discs_.Wake(rigidbody.slot_); }

bool PhysicsCore::IsSleeping(const Rigidbody& rigidbody) const { return discs_[rigidbody.slot_].asleep; }

void PhysicsCore::Attach(Collider& collider, Rigidbody& rigidbody) {
  collider.rigidbody_ = &rigidbody;
  collider.nextOnBody_ = rigidbody.colliders_;
  rigidbody.colliders_ = &collider;
  if (collider.footprint_.isBox) ++bodyBoxes_;
  Reshape(rigidbody);
}

void PhysicsCore::Detach(Collider& collider) {
  Rigidbody& rigidbody = *collider.rigidbody_;
  Collider** link = &rigidbody.colliders_;
  while (*link != &collider) link = &(*link)->nextOnBody_;
  *link = collider.nextOnBody_;
  collider.nextOnBody_ = nullptr;
  collider.rigidbody_ = nullptr;
  if (collider.footprint_.isBox) --bodyBoxes_;
  if (rigidbody.simulated()) Reshape(rigidbody);
}

// Shapes off the body's centre or boxes count as the circle around them: the disc never turns.
void PhysicsCore::Reshape(Rigidbody& rigidbody) {
  float radius = 0, bottom = 0, top = 0;
  bool solid = false;
  for (const Collider* c = rigidbody.colliders_; c; c = c->nextOnBody_) {
    if (c->isTrigger_) continue;
    const Collider::Footprint& f = c->footprint_;
    float reach = f.offset.magnitude() + (f.isBox ? f.halfExtents.magnitude() : f.radius);
    radius = std::max(radius, std::max(reach, kMinExtent));
    bottom = solid ? std::min(bottom, f.bottom) : f.bottom;
    top = solid ? std::max(top, f.top) : f.top;
    solid = true;
  }
  rigidbody.shapeBottom_ = bottom;
  rigidbody.shapeTop_ = top;
  discs_[rigidbody.slot_].radius = radius;
  SetHeight(rigidbody, rigidbody.height_);
}

void PhysicsCore::SetHeight(Rigidbody& rigidbody, float height) {
  rigidbody.height_ = height;
  Disc& disc = discs_[rigidbody.slot_];
  disc.minY = height + rigidbody.shapeBottom_;
  disc.maxY = height + rigidbody.shapeTop_;
}

void PhysicsCore::AddStatic(Collider& collider) {
  Transform& t = collider.transform();
  collider.placedPosition_ = t.position();
  collider.placedRotation_ = t.rotation();
  if (!IsFinite(collider.placedPosition_)) {
    Log::Error("physics", "Collider on '" + collider.gameObject().name() + "' has no finite position; placed at 0");
    collider.placedPosition_ = Vector3::zero();
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToBox2D(Planar(collider.placedPosition_));
  def.angle = PlanarAngle(collider.placedRotation_);
  collider.ownBody_ = world_.CreateBody(&def);

  const Collider::Footprint& footprint = collider.footprint_;
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef fixture;
  if (footprint.isBox) {
    box.SetAsBox(std::max(footprint.halfExtents.x, kMinExtent), std::max(footprint.halfExtents.y, kMinExtent),
                 b2Vec2(footprint.offset.x, footprint.offset.y), 0);
    fixture.shape = &box;
  } else {
    circle.m_radius = std::max(footprint.radius, kMinExtent);
    circle.m_p.Set(footprint.offset.x, footprint.offset.y);
    fixture.shape = &circle;
  }
  fixture.isSensor = collider.isTrigger_;
  fixture.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.ownBody_->CreateFixture(&fixture);

  collider.slot_ = static_cast<int>(statics_.size());
  statics_.push_back(&collider);
  Obstacle obstacle;
  obstacle.id = nextObstacleId_++;
  staticShapes_.obstacles.push_back(obstacle);
  PlaceObstacle(collider);
}

void PhysicsCore::RemoveStatic(Collider& collider) {
  world_.DestroyBody(collider.ownBody_);
  collider.ownBody_ = nullptr;
  int slot = collider.slot_;
  staticShapes_.obstacles[static_cast<size_t>(slot)] = staticShapes_.obstacles.back();
  staticShapes_.obstacles.pop_back();
  SwapRemove(statics_, collider.slot_);
  staticShapes_.Changed();
}

// The obstacle of a static collider where it was last placed.
void PhysicsCore::PlaceObstacle(Collider& collider) {
  const Collider::Footprint& f = collider.footprint_;
  Obstacle& o = staticShapes_.obstacles[static_cast<size_t>(collider.slot_)];
  float angle = PlanarAngle(collider.placedRotation_);
  o.axis = {std::cos(angle), std::sin(angle)};
  Vector2 offset(o.axis.x * f.offset.x - o.axis.y * f.offset.y, o.axis.y * f.offset.x + o.axis.x * f.offset.y);
  o.centre = Planar(collider.placedPosition_) + offset;
  o.isBox = f.isBox;
  o.halfExtents = {std::max(f.halfExtents.x, kMinExtent), std::max(f.halfExtents.y, kMinExtent)};
  o.radius = std::max(f.radius, kMinExtent);
  o.minY = collider.placedPosition_.y + f.bottom;
  o.maxY = collider.placedPosition_.y + f.top;
  staticShapes_.Changed();
}

void PhysicsCore::Step(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  static const int phase = FramePhases::Slot("physics");
  FramePhases::Timer timer(phase);
  seconds = std::min(seconds, kSubstep * kMaxSubsteps);
  ReadStaticTransforms();
  float fastest = ReadTransforms(seconds);
  float byTime = std::ceil(seconds / kSubstep - 1e-3f);
  float byTravel = std::ceil(fastest * seconds / kMaxSubstepTravel);
  int substeps = static_cast<int>(std::clamp(std::max(byTime, byTravel), 1.0f, static_cast<float>(kMaxSubsteps)));
  for (int i = 0; i < substeps; ++i) SolveSubstep(seconds / static_cast<float>(substeps));
  WriteTransforms(seconds);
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
    c->ownBody_->SetTransform(ToBox2D(Planar(p)), PlanarAngle(q));
    PlaceObstacle(*c);
  }
}

float PhysicsCore::ReadTransforms(float seconds) {
  float fastestSquared = 0;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& rb = *bodies_[i];
    Disc& disc = discs_[static_cast<int>(i)];
    Vector3 p = rb.transform().position();
    if (!IsFinite(p)) {
      if (!rb.reportedBadPlacement_) {
        Log::Error("physics", "Rigidbody on '" + rb.gameObject().name() + "' moved to a non-finite position; ignored");
        rb.reportedBadPlacement_ = true;
      }
      p = rb.writtenPosition_;
    }
    bool moved = p.x != rb.writtenPosition_.x || p.z != rb.writtenPosition_.z;
    if (rb.isKinematic()) {
      disc.velocity = Vector2::zero();
      if (moved) {
        Vector2 move = Planar(p) - disc.position;
        if (move.sqrMagnitude() <= kMaxKinematicGlide * kMaxKinematicGlide) {
          disc.velocity = move / seconds;
        } else {
          disc.position = Planar(p);
        }
      }
    } else if (moved) {
      disc.position = Planar(p);
      disc.placed = !IsPinned(rb);
    }
    if (p.y != rb.height_) SetHeight(rb, p.y);
    rb.writtenPosition_ = p;
    disc.maxDepenetration = rb.maxDepenetrationVelocity();
    if (!rb.isKinematic()) {
      if (IsPinned(rb)) disc.velocity = Vector2::zero();
      if (Frozen(rb, RigidbodyConstraints::FreezePositionX)) disc.velocity.x = 0;
      if (Frozen(rb, RigidbodyConstraints::FreezePositionZ)) disc.velocity.y = 0;
    }
    fastestSquared = std::max(fastestSquared, disc.velocity.sqrMagnitude());
  }
  return std::sqrt(fastestSquared);
}

// The solver caps each body's depenetration speed itself; frozen axes and pins hold afterwards.
void PhysicsCore::SolveSubstep(float seconds) {
  startPositions_.resize(bodies_.size());
  for (size_t i = 0; i < bodies_.size(); ++i) startPositions_[i] = discs_[static_cast<int>(i)].position;
  discs_.Step(seconds);
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& rb = *bodies_[i];
    Disc& disc = discs_[static_cast<int>(i)];
    if (disc.kinematic || disc.asleep) continue;
    Vector2 start = startPositions_[i];
    Vector2 v = disc.velocity;
    if (Frozen(rb, RigidbodyConstraints::FreezePositionX)) {
      disc.position.x = start.x;
      v.x = 0;
    }
    if (Frozen(rb, RigidbodyConstraints::FreezePositionZ)) {
      disc.position.y = start.y;
      v.y = 0;
    }
    if (IsPinned(rb)) v = Vector2::zero();
    disc.velocity = v;
  }
}

void PhysicsCore::WriteTransforms(float seconds) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& rb = *bodies_[i];
    Disc& disc = discs_[static_cast<int>(i)];
    disc.placed = false;  // a placement lasts the step it was made for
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
    if (rb.isKinematic()) {
      disc.velocity = Vector2::zero();  // its glide ends where its transform put it
      continue;
    }
    Vector3 p(disc.position.x, y, disc.position.y);
    if (p != rb.writtenPosition_) {
      rb.transform().set_position(p);
      rb.writtenPosition_ = p;
    }
    if (y != rb.height_) SetHeight(rb, y);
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
    bool Offer(Collider& c) {
      if (!InMask(c, mask) || !c.OverlapsCapsule(a, b, radius)) return true;
      results[count++] = &c;
      return count < capacity;
    }
    bool ReportFixture(b2Fixture* fixture) override { return Offer(ColliderOf(*fixture)); }
  } query;
  query.a = point0;
  query.b = point1;
  query.radius = radius;
  query.results = results;
  query.capacity = capacity;
  query.mask = layerMask;
  float reach = radius + kQuerySlack;
  Vector2 lower(std::min(point0.x, point1.x) - reach, std::min(point0.z, point1.z) - reach);
  Vector2 upper(std::max(point0.x, point1.x) + reach, std::max(point0.z, point1.z) + reach);
  world_.QueryAABB(&query, Box(lower, upper));
  if (query.count == capacity) return query.count;
  discs_.Near(lower, upper, nearDiscs_);
  for (int i : nearDiscs_) {
    for (Collider* c = bodies_[static_cast<size_t>(i)]->colliders_; c; c = c->nextOnBody_) {
      if (!query.Offer(*c)) return query.count;
    }
  }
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
    void Offer(Collider& c) {
      if (c.isTrigger() || !InMask(c, mask)) return;
      auto* box = dynamic_cast<BoxCollider*>(&c);
      if (!box) return;
      if (auto hit = box->Raycast(ray, reach)) hits->push_back(*hit);
    }
    bool ReportFixture(b2Fixture* fixture) override {
      Offer(ColliderOf(*fixture));
      return true;
    }
  } query;
  query.ray = {ray.origin, ray.direction / length};
  query.reach = std::min(maxDistance, kMaxRayDistance);
  query.mask = layerMask;
  query.hits = &rayHits_;
  rayHits_.clear();
  Vector3 end = query.ray.GetPoint(query.reach);
  Vector2 lower(std::min(ray.origin.x, end.x) - kQuerySlack, std::min(ray.origin.z, end.z) - kQuerySlack);
  Vector2 upper(std::max(ray.origin.x, end.x) + kQuerySlack, std::max(ray.origin.z, end.z) + kQuerySlack);
  world_.QueryAABB(&query, Box(lower, upper));
  if (bodyBoxes_ > 0) {
    discs_.Near(lower, upper, nearDiscs_);
    for (int i : nearDiscs_) {
      for (Collider* c = bodies_[static_cast<size_t>(i)]->colliders_; c; c = c->nextOnBody_) query.Offer(*c);
    }
  }
  // Nearest first, ties in the order found; an insertion sort, as a ray meets only a few boxes and
  // the library's stable sort takes a buffer from the heap.
  for (size_t i = 1; i < rayHits_.size(); ++i) {
    for (size_t j = i; j > 0 && rayHits_[j].distance < rayHits_[j - 1].distance; --j) {
      std::swap(rayHits_[j], rayHits_[j - 1]);
    }
  }
  int count = std::min(capacity, static_cast<int>(rayHits_.size()));
  std::copy_n(rayHits_.begin(), count, results);
  return count;
}

}  // namespace engine
