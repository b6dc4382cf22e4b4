#pragma once
// The match's tuning record: speeds, spawn points, robot constants, the resource table and the
// crowd-size-to-zoom mapping. Values come from the game scene's data; these are the code defaults.

#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "game/app/MonoSingleton.h"
#include "game/roster/Coord.h"
#include "game/roster/ResInfo.h"

namespace game {

class GameConfig : public MonoSingleton<GameConfig> {
  THRONG_COMPONENT(GameConfig)
 public:
  float playerSpeed = 9;           // units/s, > 0
  float playerAcceleration = 100;  // units/s²
  float playerAngleSpeed = 200;    // degrees/s
  engine::Vector3 playerBornPos;
  engine::Vector3 playerBornAngle;  // Euler degrees
  int playerResID = 0;              // body of the player's leader before the chosen skin applies

  float robotSpeed = 9;
  engine::Handle<engine::BoxCollider> robotMoveRang;  // required by Check; handed to each robot
  float robotReliveTime = 6;                          // s before a killed robot comes back
  float robotAcceleration = 100;
  float robotAngleSpeed = 200;
  float robotSearchRadius = 9;                  // units
  float robotSearchInterval = 0.3f;             // s
  float robotPursuitRadius = 9;                 // units
  float robotPursuitTime = 0.3f;                // s
  int robotNum = 8;                             // robots per match
  std::vector<engine::Vector3> robotBornPos;    // one per robot slot, at least robotNum
  std::vector<engine::Vector3> robotBornAngle;  // Euler degrees, at least robotNum
  std::vector<int> robotResIDs;
  int maxStartMembers = 400;  // members one crowd may start or come back with, >= 0
  // s of each match's fight, from its start, in which no crowd takes the player's members or kills
  // the player's leader, >= 0 (0: none): a newcomer gets the first seconds to look and steer.
  float playerProtectTime = 0;
  // ΔE2000 by which every robot's crowd colour differs from the player's, >= 0 (0: any skin): no
  // rival a glance could take for the player's own crowd. Kept only while enough skins remain.
  float rivalColourMargin = 0;

  float freeSpeed = 0;          // neutral people, and members placed at a point
  float freeAccleration = 100;  // default acceleration of every member
  float freeAngleSpeed = 0;
  float freeSpeedMultiply = 3;
  int freeResID = 0;  // body of neutral people
  int collectResID = 0;
  float followerSpeedOffset = 1;                  // added to a leader's speed for its members
  float roleColliderRadius = 1.3f;                // leader capsule radius; the capsule is three times as high
  engine::Vector3 followOffset;                   // leader-local offset of the spot where new members appear
  Coord cameraParamter;                           // player's member count -> camera zoom
  std::vector<ResInfo> resCfg;                    // the resource table
  std::vector<int> awardWheelTime = {2, 10, 90};  // s to the next free wheel spin, by spins taken

  // Rebuilds both lookup maps from resCfg; stops at the first duplicate id (an authoring error,
  // logged), so the maps hold the rows before it.
  void Init() override;
  // Where the values above were read from, named in the reasons a match cannot start.
  std::string configFile = "the game scene's data";
  std::string arenaFile = "the arena";
  // The first value read from configFile that no match can be played with (a negative time or
  // speed), naming the member; empty when every value read is in range.
  std::string valueProblem;

  // Usable for a match: a robot area, a resource table and a spawn point and facing per robot.
  bool Check() const { return Problem().empty(); }
  // Why Check fails, naming the file and member; empty when the record is usable.
  std::string Problem() const;
  const std::map<int, std::string>& ResPathCfg() const { return cfgPathCache; }
  const std::map<int, ResInfo>& ResCfg() const { return cfgCache; }

 private:
  std::map<int, std::string> cfgPathCache;
  std::map<int, ResInfo> cfgCache;
};

}  // namespace game
