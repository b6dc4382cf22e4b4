#pragma once
// Where an interface element sits on screen, as the gold counter's coin burst expects the point
// the coins fly from (drawable pixels, origin lower left; z 0).

#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

namespace game {

engine::Vector3 UiScreenPoint(engine::SceneObject& element);

}  // namespace game
