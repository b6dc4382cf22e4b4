#pragma once
// A burst of interface objects that spring out from a point and home in on a target (the flying coins).
// Positions are in the flying objects' parent space: reference pixels, x right, y up.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class Fly : public engine::Component {
  THRONG_COMPONENT(Fly)
 public:
  using CreateObjectDeg = std::function<engine::SceneObject*()>;
  using DestroyObjectDeg = std::function<void(engine::SceneObject*)>;

  struct FlyData {
    engine::Handle<engine::RectTransform> _flyObj;
    engine::Vector3 _endPos;
    float _randomAngle = 0;  // degrees: the burst heading
    engine::Vector2 _toTargetDir;
    float _randomSpeed = 0;  // reference px/s
    float _randomWait = 0;   // s
    float t = 0;             // age, s
    float t2 = 0;            // turn progress, 0..1
    engine::RectTransform* FlyObj() const { return _flyObj.get(); }
  };

  engine::Vector2 _randomWait{0, 0.4f};     // s: pause after the burst
  engine::Vector2 _randomAngle{-180, 180};  // degrees: offset of the burst from the target's direction
  engine::Vector2 _randomSpeed{100, 200};   // reference px/s
  engine::AnimationCurve _curve = engine::AnimationCurve::Linear(0, 1, 1, 1);  // speed factor over age (s)
  float _boomTime = 0.2f;                                                      // s: length of the burst
  float _deadDistance = 1;   // reference px: arrival distance in the x-y plane
  float _rotationSpeed = 1;  // fraction of the turn towards the target per second
  engine::Vector3 _startPos, _endPos;
  CreateObjectDeg ICreateObject;
  DestroyObjectDeg IDestroyObject;

  void Play(engine::Vector3 startPos, engine::Vector3 endPos, int count, CreateObjectDeg create, DestroyObjectDeg des);
  // Gives back every object in flight.
  void Kill();
  size_t inFlight() const { return _flyDatas.size(); }

 protected:
  void Update() override;

 private:
  // Returns true when the object arrived (or vanished) and must leave the list.
  bool Step(FlyData& data, float dt);

  std::vector<FlyData> _flyDatas;
  // Its own draws, so a coin burst never shifts the match's seeded ones.
  engine::Rng rng_{20230817};
};

}  // namespace game
