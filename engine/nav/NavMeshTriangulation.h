#pragma once
// The navigation mesh as plain triangles with one area code each, for random points and debug drawing.

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct NavMeshTriangulation {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle
  std::vector<int> areas;    // one NavArea code per triangle
};

}  // namespace engine
