/*
 * Relabels object trees, picks random spots in a box, snaps points to the navigation mesh and
 * measures wall-clock time from a start that is captured once.
 */
#include "game/app/Util.h"

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"

namespace game {

void Util::ChangeLayer(engine::SceneObject& object, int layer) {
  object.set_layer(layer);
  for (engine::Transform* child : object.transform().children()) ChangeLayer(child->gameObject(), layer);
}

engine::Vector3 Util::GetRandomPos(const engine::BoxCollider& range) {
  engine::Bounds b = range.bounds();
  engine::Vector3 e = b.extents;
  float rx = engine::Random::Range(-e.x, e.x);
  float rz = engine::Random::Range(-e.z, e.z);
  const engine::Transform& t = range.transform();
  engine::Vector3 s = t.lossyScale();
  engine::Vector3 v = t.rotation() * engine::Vector3::Scale(s, {rx, e.y, rz});
  return {v.x / s.x + b.center.x, v.y, v.z / s.z + b.center.z};
}

engine::Vector3 Util::GetNearestReachable(engine::Vector3 pos, float maxDistance, int areaMask) {
  std::shared_ptr<engine::NavMesh> mesh = engine::NavMesh::Active();
  engine::Vector3 nearest;
  if (mesh && mesh->SamplePosition(pos, maxDistance, areaMask, nearest)) return nearest;
  return pos;
}

double Util::BeginTime() {
  // The static is initialised by the first call alone, which fixes the zero point for later ones.
  static const double begin = static_cast<double>(engine::Clock::Wall().NowMilliseconds());
  return begin;
}

float Util::GetCurrentTime() {
  // Read before the current time, or the very first call could come out negative.
  double begin = BeginTime();
  double now = static_cast<double>(engine::Clock::Wall().NowMilliseconds());
  // Subtracting as double comes first because a float cannot hold every whole millisecond beyond
  // 16,777,216, about 4.7 hours.
  return static_cast<float>(now - begin) / 1000.0f;
}

}  // namespace game
