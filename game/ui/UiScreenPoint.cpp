/*
 * Takes an element's screen rectangle and returns its centre: corner plus half the size.
 */
#include "game/ui/UiScreenPoint.h"

#include "engine/ui/RectTransform.h"

namespace game {

engine::Vector3 UiScreenPoint(engine::SceneObject& element) {
  engine::Rect r = engine::RectOf(element).screenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0};
}

}  // namespace game
