#include "game/app/Util.h"

#include "engine/core/WallClock.h"

namespace game {

void Util::ChangeLayer(engine::SceneObject& object, int layer) {
  object.set_layer(layer);
  for (engine::Transform* child : object.transform().children()) ChangeLayer(child->gameObject(), layer);
}

double Util::BeginTime() {
  static const double begin = static_cast<double>(engine::Clock::Wall().NowMilliseconds());
  return begin;
}

float Util::GetCurrentTime() {
  double begin = BeginTime();
  double now = static_cast<double>(engine::Clock::Wall().NowMilliseconds());
  return static_cast<float>(now - begin) / 1000.0f;
}

}  // namespace game
