#pragma once
// A competitor for the crowd scenario: its leader walks back and forth between two points, so
// crowds meet, convert neutral people and fight over members without any steering.

#include "game/crowd/RoleControl.h"

namespace content {

class ScenarioCrowd : public game::RoleControl {
  THRONG_COMPONENT(ScenarioCrowd)
 public:
  engine::Vector3 from;
  engine::Vector3 to;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool outbound = true;
};

}  // namespace content
