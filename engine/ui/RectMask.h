#pragma once
// Clips everything under its element to the element's screen rectangle (by scissor, so it costs no
// stencil); pointers outside the rectangle do not reach the clipped elements either.

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
  THRONG_COMPONENT(RectMask)
};

}  // namespace engine
