#pragma once
// Steps the physics worlds once per frame by the frame's duration (physics does not run on its own).

#include "engine/core/Component.h"

namespace game {

class AndroidSimulate : public engine::Component {
  THRONG_COMPONENT(AndroidSimulate)

 protected:
  void Update() override;
};

}  // namespace game
