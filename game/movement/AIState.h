#pragma once
// The states of a robot's behaviour: wander, chase a neutral person, chase or flee a crowd.

namespace game {

enum class AIState : int { None = 0, FindPath = 1, FreeRole = 2, Pursuit = 3, PursuitAfter = 4, Avoid = 5 };

}  // namespace game
