/*
 * Flies each piece of a burst through three phases: out along a random heading, a pause in place,
 * then in towards the target as its heading turns. Play fills the shared list, Update steps it and
 * hands arrivals back, and Kill empties it early. The callbacks belong to the component, so a new
 * Play replaces them for pieces already in flight too.
 */
#include "game/ui/Fly.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

engine::Vector2 PlanarOf(engine::Vector3 v) { return {v.x, v.y}; }

// Degrees from the x axis to `dir`, counter-clockwise positive.
float HeadingOf(engine::Vector2 dir) { return std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg; }

}  // namespace

void Fly::Play(engine::Vector3 startPos, engine::Vector3 endPos, int count, CreateObjectDeg create,
               DestroyObjectDeg des) {
  _startPos = startPos;
  _endPos = endPos;
  ICreateObject = std::move(create);
  IDestroyObject = std::move(des);
  if (!ICreateObject) return;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* object = ICreateObject();
    if (!object) continue;
    engine::RectTransform& rect = engine::RectOf(*object);
    rect.set_anchoredPosition(PlanarOf(startPos));
    FlyData data;
    data._flyObj = &rect;
    data._endPos = endPos;
    data._toTargetDir = (PlanarOf(endPos) - PlanarOf(startPos)).normalized();
    // The draw is an offset from the direct line: with the target straight up (90) and a draw of
    // -30, the piece leaves at 60 degrees.
    data._randomAngle = rng_.Range(_randomAngle.x, _randomAngle.y) + HeadingOf(data._toTargetDir);
    data._randomWait = rng_.Range(_randomWait.x, _randomWait.y);
    data._randomSpeed = rng_.Range(_randomSpeed.x, _randomSpeed.y);
    rect.set_localRotation(data._randomAngle);
    _flyDatas.push_back(data);
  }
}

void Fly::Update() {
  float dt = engine::Time::deltaTime();
  // From the last to the first, so arrivals can leave the list as we go.
  for (size_t k = _flyDatas.size(); k-- > 0;) {
    if (Step(_flyDatas[k], dt)) {
      // Copied first, because after the erase this slot holds another entry or none.
      FlyData done = _flyDatas[k];
      _flyDatas.erase(_flyDatas.begin() + static_cast<std::ptrdiff_t>(k));
      if (IDestroyObject && done.FlyObj()) IDestroyObject(&done.FlyObj()->gameObject());
    }
  }
}

bool Fly::Step(FlyData& data, float dt) {
  engine::RectTransform* rect = data.FlyObj();
  // A vanished object counts as done; Update then drops its entry without calling IDestroyObject.
  if (!rect) return true;
  engine::Vector2 position = rect->anchoredPosition();
  engine::Vector2 toTarget = PlanarOf(data._endPos) - position;
  data._toTargetDir = toTarget.normalized();
  float towards = HeadingOf(data._toTargetDir);
  float heading = data._randomAngle;
  if (data.t > _boomTime) {
    data.t2 += dt * _rotationSpeed;
    // Blends plain degrees: from a burst heading of 90 to a target at 0, t2 = 0.25 gives 67.5. The
    // turn also advances during the pause below.
    heading = data.t2 >= 1 ? towards : data.t2 * towards + (1 - data.t2) * data._randomAngle;
  }
  rect->set_localRotation(heading);
  data.t += dt;
  // The age already includes this frame here, unlike in the turn test above: with 0.15 s frames
  // and a 0.2 s burst, the second frame pauses and the third starts turning.
  if (data.t > _boomTime && data._randomWait > 0) {
    data._randomWait -= dt;
  } else {
    float step = _curve.Evaluate(data.t) * data._randomSpeed * dt;
    // Heading straight in, a step longer than the distance left would overshoot and circle the
    // target for ever at high speed; land on it instead.
    if (data.t2 >= 1 && step >= toTarget.magnitude()) {
      position = PlanarOf(data._endPos);
    } else {
      float radians = heading * engine::Mathf::Deg2Rad;
      position += engine::Vector2{std::cos(radians), std::sin(radians)} * step;
    }
    rect->set_anchoredPosition(position);
  }
  return (PlanarOf(data._endPos) - position).magnitude() <= _deadDistance;
}

void Fly::Kill() {
  std::vector<FlyData> flying = std::move(_flyDatas);
  _flyDatas.clear();
  for (FlyData& data : flying) {
    if (IDestroyObject && data.FlyObj()) IDestroyObject(&data.FlyObj()->gameObject());
  }
}

}  // namespace game
