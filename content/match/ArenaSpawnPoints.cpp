/*
 * Copies the start poses and the robots' roaming box from the arena's data file into the game's
 * config. A failed load is logged and leaves the poses and the box as they were, though the file's
 * path is already recorded.
 */
#include "content/match/ArenaSpawnPoints.h"

#include "content/arena/ArenaLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/roster/GameConfig.h"

namespace content {

bool ReadArenaSpawnPoints(const std::filesystem::path& arenaFile, game::GameConfig& config) {
  config.arenaFile = arenaFile.string();
  std::string error;
  std::optional<ArenaData> arena = ArenaLoader::LoadFile(arenaFile, error);
  if (!arena) {
    engine::Log::Error("data", error);
    return false;
  }
  config.playerBornPos = arena->player.position;
  config.playerBornAngle = arena->player.angle;
  // Cleared first so that a second read does not append to the first; the two lists are filled in
  // step, so one index gives a robot's position and its angle.
  config.robotBornPos.clear();
  config.robotBornAngle.clear();
  for (const ArenaPose& p : arena->robots) {
    config.robotBornPos.push_back(p.position);
    config.robotBornAngle.push_back(p.angle);
  }
  // Replaced by the arena's own box once it has loaded.
  engine::SceneObject* area = engine::SceneObject::Create("RobotMoveRang");
  area->transform().set_position(arena->robotWander.center);
  area->set_layer(2);
  auto* box = area->AddComponent<engine::BoxCollider>();
  box->set_size(arena->robotWander.size);
  box->set_isTrigger(true);
  // Disabled, so the box carries a centre and a size for the config without taking part in
  // physics.
  box->set_enabled(false);
  config.robotMoveRang = box;
  return true;
}

}  // namespace content
