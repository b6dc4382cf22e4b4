#pragma once
// What a building looks like, for the renderer to build its mesh from: a box of this size and colour
// standing on its object's position.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace content {

class BuildingModel : public engine::Component {
  THRONG_COMPONENT(BuildingModel)
 public:
  engine::Vector3 size{1, 1, 1};  // m, the box from the ground up
  engine::Color color{0.8f, 0.8f, 0.8f, 1};
};

}  // namespace content
