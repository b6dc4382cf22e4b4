#pragma once
// A simulated body: moves its scene object in the x–z plane under contacts, velocity and drag.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;

// Bit flags of Rigidbody::constraints(); stored and passed as a plain int (116 = height and every
// rotation frozen).
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody : public Component {
  THRONG_COMPONENT(Rigidbody)

 public:
  Rigidbody() = default;
  // A copy carries the settings only; it enters the simulation with a body of its own.
  Rigidbody(const Rigidbody& other) : Component(other), settings_(other.settings_) {}
  ~Rigidbody() override;

  // > 0; the solver uses it clamped to [1e-6, 1e6].
  float mass() const { return settings_.mass; }
  void set_mass(float mass);
  // Linear drag, 1/s, >= 0. From 1000 up the body is pinned: its own velocity is discarded every step.
  float drag() const { return settings_.drag; }
  void set_drag(float drag);
  // Gravity pulls along -y (9.81 units/s²) when the height is not frozen; a fall stops at the floor, y = 0.
  bool useGravity() const { return settings_.useGravity; }
  void set_useGravity(bool useGravity);
  // Kinematic bodies move only when their transform is moved; contacts never push them.
  bool isKinematic() const { return settings_.isKinematic; }
  void set_isKinematic(bool isKinematic);
  // RigidbodyConstraints bits. Rotation about x and z never happens in the plane, frozen or not.
  int constraints() const { return settings_.constraints; }
  void set_constraints(int constraints);
  // Units/s, >= 0: the fastest this body is moved apart from bodies it overlaps.
  float maxDepenetrationVelocity() const { return settings_.maxDepenetrationVelocity; }
  void set_maxDepenetrationVelocity(float speed);

  // World units per second; y is the vertical part. Set before the body is simulated, it is the
  // starting velocity; a body leaves the simulation at rest.
  Vector3 velocity() const;
  void set_velocity(Vector3 velocity);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // True while the body takes part in the simulation (enabled on an active object of a running scene).
  bool simulated() const { return slot_ >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsCore;
  friend class Collider;

  // What a copy carries; everything below it belongs to this instance's place in the simulation.
  struct Settings {
    float mass = 1;
    float drag = 0;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    float maxDepenetrationVelocity = 10;
    Vector3 velocity;  // applied when the body enters the simulation
  };
  Settings settings_;

  int slot_ = -1;                         // index of its disc, -1 while not simulated
  Collider* colliders_ = nullptr;         // the shapes moving with it, linked through Collider::nextOnBody_
  float shapeBottom_ = 0, shapeTop_ = 0;  // height range of its solid shapes, relative to height_
  float height_ = 0;                      // world y, carried beside the planar body
  float verticalSpeed_ = 0;               // units/s
  Vector3 writtenPosition_;               // last world position the simulation gave the transform
  bool reportedBadPlacement_ = false;
};

}  // namespace engine
