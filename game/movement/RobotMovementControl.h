#pragma once
// A robot's leader: wanders to random points of the arena, looks round for neutral people and other
// crowds, chases neutral people and weaker crowds and flees stronger ones, steering only through
// its navigation agent.

#include <array>

#include "game/crowd/RoleControl.h"
#include "game/movement/AIState.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace game {

class RobotMovementControl : public RoleControl {
  THRONG_COMPONENT(RobotMovementControl)
 public:
  // Every competitor's layer (21 to 30), not the neutral people's 20.
  static constexpr int kCompetitorLayers = 0x7FE00000;
  static constexpr int kNeutralLayer = 20;
  static constexpr float kSearchHalfHeight = 10;  // units above and below the leader the search reaches

  float searchRadius = 50;                    // units, > 0: the periodic search, which includes neutral people
  float searchInterval = 0.5f;                // s, > 0: period of that search and the longest chase of one person
  float pursuitRadius = 50;                   // units, > 0: the search for other crowds between periodic searches
  float pursuitTime = 2;                      // s, > 0: length of a chase, an after-chase run and a flight leg
  engine::Handle<engine::BoxCollider> range;  // the robots' area; handed over, not read (wander uses the mesh)
  int nonPlayer0Layer = kCompetitorLayers;

  AIState curState = AIState::None;
  AIState lastState = AIState::None;               // differs from curState when a state was just entered
  float leaderTime = 0;                            // game clock, s: entry into Pursuit, PursuitAfter or Avoid
  float freeRoleTime = 0;                          // game clock, s: last periodic search, or entry into FreeRole
  engine::Handle<engine::SceneObject> freeRole;    // the neutral person chased
  engine::Handle<engine::SceneObject> leaderRole;  // the leader chased or fled

  RobotMovementControl() = default;
  // A copy takes the settings; the machine starts afresh.
  RobotMovementControl(const RobotMovementControl& other);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void AIRunning();
  // Returns true when the state changed and the run must stop there.
  bool LookAround(float now);
  void SetDestination(engine::Vector3 target);
  // The point `pursuitTime` seconds of running along `direction` away.
  engine::Vector3 LegEnd(engine::Vector3 direction) const;

  std::array<engine::Collider*, 2> colliders{};  // overlap results, read within the frame only
};

}  // namespace game
