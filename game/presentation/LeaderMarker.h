#pragma once
// A competitor's shape marker over its leader's head: shown only while colour-blind mode is on, and
// following the setting the moment it changes.

#include "engine/core/Component.h"
#include "game/presentation/MarkerShape.h"

namespace game {

class LeaderMarker : public engine::Component {
  THRONG_COMPONENT(LeaderMarker)
 public:
  MarkerShape shape = MarkerShape::Circle;

  bool Shown() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
};

}  // namespace game
