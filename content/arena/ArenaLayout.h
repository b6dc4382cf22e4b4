#pragma once
// The loaded arena's authored layout on its root object: spawn points, spawners and the robots'
// wander box, for whoever sets up a match.

#include "content/arena/ArenaData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"

namespace game {
class GameConfig;
}

namespace content {

class ArenaLayout : public engine::Component {
  THRONG_COMPONENT(ArenaLayout)
 public:
  ArenaData data;
  engine::Handle<engine::BoxCollider> robotWander;  // the "RobotMoveRang" box of this arena

  // Gives the tuning record the arena's spawn points and facings and the robots' wander box.
  void ApplyTo(game::GameConfig& config) const;
};

}  // namespace content
