#pragma once
// Until whole matches exist: loads the arena beside the game scene, fills it with neutral people
// and sends two crowds into each other, so conversions happen and can be counted.

#include "engine/core/Component.h"
#include "game/app/MsgCenter.h"

namespace content {

class CrowdScenario : public engine::Component {
  THRONG_COMPONENT(CrowdScenario)
 public:
  int firstCrowd = 30;   // members of the first crowd
  int secondCrowd = 20;  // members of the second crowd
  int people = 0;        // neutral people in the arena; 0: the arena's authored numbers

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Run();
  // A crowd wiped out leaves for a few seconds and comes back where it started.
  void OnRoleDie(game::MsgType type, const game::MsgArgs& args);
  void Report() const;
};

}  // namespace content
