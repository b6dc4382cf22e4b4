/*
 * Copies the arena's start poses and wander box into the match config; clearing first lets a
 * repeated call replace the robots instead of appending to them.
 */
#include "content/arena/ArenaLayout.h"

#include "game/roster/GameConfig.h"

namespace content {

void ArenaLayout::ApplyTo(game::GameConfig& config) const {
  config.playerBornPos = data.player.position;
  config.playerBornAngle = data.player.angle;
  config.robotBornPos.clear();
  config.robotBornAngle.clear();
  // Position and angle go in together, so index i names the same robot in both lists.
  for (const ArenaPose& p : data.robots) {
    config.robotBornPos.push_back(p.position);
    config.robotBornAngle.push_back(p.angle);
  }
  config.robotMoveRang = robotWander;
}

}  // namespace content
