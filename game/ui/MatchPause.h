#pragma once
// Gives the panel manager beside it the back key the pop-ups leave: during a fight it opens the pause pop-up.

#include "engine/core/Component.h"

namespace game {

class MatchPause : public engine::Component {
  THRONG_COMPONENT(MatchPause)
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
