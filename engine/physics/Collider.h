#pragma once
// Base of the shapes that take part in contacts and queries; the layer is its scene object's layer.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class b2Body;

namespace engine {

class Rigidbody;

// A collider moves with an enabled Rigidbody on its own scene object; without one it is static.
class Collider : public Component {
 public:
  ~Collider() override;

  // Triggers are found by overlap queries but never push bodies and are not hit by rays.
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool isTrigger);

  // The body this collider moves with, or nullptr when it is static or not simulated.
  Rigidbody* attachedRigidbody() const;
  // World-space axis-aligned box around the shape.
  virtual Bounds bounds() const = 0;
  // Whether the shape comes within `radius` of the segment a–b (a capsule).
  virtual bool OverlapsCapsule(Vector3 a, Vector3 b, float radius) const = 0;

 protected:
  Collider() = default;
  Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}
  void OnEnable() override;
  void OnDisable() override;
  // Re-creates the planar shape after a change of size or placement of the shape.
  void Rebuild();

  // The planar shape in the object's own x–z frame (scale applied) and its vertical range relative
  // to the object's height.
  struct Footprint {
    bool isBox = false;
    Vector2 offset;       // centre
    float radius = 0;     // circle
    Vector2 halfExtents;  // box
    float bottom = 0, top = 0;
  };
  virtual Footprint Describe() const = 0;

 private:
  friend class PhysicsCore;
  friend class Rigidbody;

  void Link();
  void Unlink();
  bool linked() const { return ownBody_ || rigidbody_; }

  bool isTrigger_ = false;
  b2Body* ownBody_ = nullptr;       // static body of a collider without a simulated Rigidbody
  Rigidbody* rigidbody_ = nullptr;  // the body it moves with
  Collider* nextOnBody_ = nullptr;  // the body's next collider
  Footprint footprint_;             // as linked
  int slot_ = -1;                   // index in the world's static list (own body only)
  Vector3 placedPosition_;          // where the own static body was put
  Quaternion placedRotation_;
};

}  // namespace engine
