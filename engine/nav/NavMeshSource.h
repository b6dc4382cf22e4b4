#pragma once
// The geometry a navigation mesh is built from: walkable ground, solid obstacles and area volumes.

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// A solid box standing on the ground (a building); nothing under or inside it is walkable.
struct NavMeshObstacle {
  Vector3 center;
  Vector3 size;   // m, full extents, > 0
  float yaw = 0;  // degrees about the up axis
};

// A prism over a convex outline that gives the ground inside it an area code.
struct NavMeshVolume {
  std::vector<Vector2> outline;  // (x, z) corners, convex, either winding, >= 3 points
  float minY = -1;               // m
  float maxY = 1;                // m
  int area = 1;                  // NavArea code 0..15; 0 cuts the ground out
};

struct NavMeshSource {
  std::vector<Vector3> vertices;  // ground triangles (y up), walked on from above whatever their winding
  std::vector<int> indices;       // three per triangle
  int groundArea = 1;             // area code of ground no volume covers, 1..15
  std::vector<NavMeshObstacle> obstacles;
  // Applied in order, so a later volume overrides an earlier one where they overlap.
  std::vector<NavMeshVolume> volumes;
};

}  // namespace engine
