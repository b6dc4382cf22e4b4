#pragma once
// The authored city arena as read from its data file: ground, walkable areas, buildings, spawn points
// and the neutral-people spawners.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"

namespace content {

struct ArenaPose {
  engine::Vector3 position;
  engine::Vector3 angle;  // Euler degrees
};

struct ArenaBox {
  engine::Vector3 center;
  engine::Vector3 size;  // m, full extents, >= 0
};

// An upright box standing on the ground.
struct ArenaBuilding {
  std::string name;
  engine::Vector3 position;  // centre of the footprint at ground level
  engine::Vector3 size;      // m, > 0
  float yaw = 0;             // degrees about the up axis
  int layer = 9;             // 9 or 10: the occluder layers
  engine::Color color{0.8f, 0.8f, 0.8f, 1};
};

// A rectangle of ground with its own area code (pavement, plaza, park ...).
struct ArenaArea {
  std::string name;
  int area = 1;              // 0..15; 0 makes the ground unwalkable
  engine::Vector2 min, max;  // (x, z)
};

struct ArenaSpawner {
  std::string name;
  ArenaPose spawn;
  ArenaBox wander;
  int maxNum = 10;         // people, >= 0
  float bornInterval = 3;  // s, > 0
};

// How the city is seen from the follow camera rather than walked.
struct ArenaView {
  // Buildings hiding this much ground round the player's leader fade, widened by its crowd.
  float clearRadius = 0;    // m, >= 0; 0 fades only what hides the leader itself
  float memberSpacing = 0;  // m between neighbours of a packed crowd, >= 0
  // Rings of scenery blocks round the ground, so no view ends at the map's edge. Scenery has
  // buildings that fade like the arena's, but no navigation and nothing anyone can reach.
  int outskirtRings = 0;  // blocks, 0..6
  float blockPitch = 34;  // m from one block's start to the next, > 0 (a block and a street)
  float blockSize = 24;   // m, the side of a block, 0 < blockSize < blockPitch
};

struct ArenaData {
  std::string name;
  engine::Vector2 groundMin{-50, -50}, groundMax{50, 50};  // (x, z) of the flat ground at height 0
  int groundArea = 4;                                      // area code of the streets, 1..15
  engine::NavMeshSettings nav;
  std::vector<ArenaArea> areas;  // later entries win where they overlap
  std::vector<ArenaBuilding> buildings;
  ArenaPose player;
  std::vector<ArenaPose> robots;
  ArenaBox robotWander;
  std::vector<ArenaSpawner> spawners;
  ArenaView view;

  // The navigation mesh's input: the ground, the buildings as obstacles and the areas as volumes.
  engine::NavMeshSource NavSource() const;
};

}  // namespace content
