#pragma once
// One body in a contact-pairing snapshot, and the eligibility rules both pairing passes share.

#include "engine/math/Vector.h"

namespace game {

struct Info {
  engine::Vector2 pos;    // world x and z of the body
  float radius = 0;       // contact distance, world units
  int layer = 0;          // the crowd's layer; bodies on one layer never pair
  int id = 0;             // index in the snapshot
  float lastTime = 0;     // game-clock time of the body's last contact, s
  int infectiousID = -1;  // snapshot index of its partner, -1 while unpaired
};

// The first body of a pair may take part once its cooldown has ended, at or before `time`...
inline bool EligibleFirst(const Info& a, float cd, float time) {
  return a.infectiousID < 0 && !(a.lastTime + cd > time);
}
// ...the second only once it ended strictly before. The asymmetry is deliberate and both passes keep it.
inline bool EligibleSecond(const Info& b, float cd, float time) { return b.lastTime + cd < time; }

// Planar contact test; a non-positive (or NaN) range never touches.
inline bool InContact(const Info& a, const Info& b, float range) {
  float dx = a.pos.x - b.pos.x, dz = a.pos.y - b.pos.y;
  return range > 0 && dx * dx + dz * dz < range * range;
}

}  // namespace game
