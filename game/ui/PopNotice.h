#pragma once
// A notice that pops in each time it is shown and hides itself again a moment later.

#include "engine/core/Component.h"

namespace game {

class PopNotice : public engine::Component {
  THRONG_COMPONENT(PopNotice)
 public:
  float seconds = 1.6f;   // s shown, > 0
  float popScale = 1.4f;  // scale it starts from, >= 1

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
