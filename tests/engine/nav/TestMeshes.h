#pragma once
// Small navigation meshes with known shapes for the nav tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"

namespace navtest {

inline std::shared_ptr<engine::NavMesh> FromPolygons(const std::vector<engine::Vector3>& vertices,
                                                     const std::vector<std::vector<int>>& polygons,
                                                     const std::vector<int>& areas) {
  std::string error;
  auto mesh = engine::NavMesh::FromData(engine::NavMeshBuilder::FromPolygons(vertices, polygons, areas, error), error);
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

// An L of three rectangles: A [0,2]x[0,10] (area 4), B [0,2]x[10,12] (area 5), C [2,10]x[10,12] (area 4).
// A straight line from A to C is blocked; the way round turns at (2, 0, 10).
inline std::shared_ptr<engine::NavMesh> Corridor() {
  return FromPolygons({{0, 0, 0}, {2, 0, 0}, {2, 0, 10}, {0, 0, 10}, {10, 0, 10}, {10, 0, 12}, {2, 0, 12}, {0, 0, 12}},
                      {{0, 1, 2, 3}, {3, 2, 6, 7}, {2, 4, 5, 6}}, {4, 5, 4});
}

// Two unconnected squares: [0,2]x[0,2] and [5,7]x[0,2].
inline std::shared_ptr<engine::NavMesh> Islands() {
  return FromPolygons({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {5, 0, 0}, {7, 0, 0}, {7, 0, 2}, {5, 0, 2}},
                      {{0, 1, 2, 3}, {4, 5, 6, 7}}, {4, 4});
}

// A 20 x 20 floor centred on the origin (area 4), a 4 x 4 x 4 building in the middle and a park
// volume (area 7) over x in [5, 10].
inline engine::NavMeshSource Plaza() {
  engine::NavMeshSource src;
  src.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  src.indices = {0, 1, 2, 0, 2, 3};
  src.groundArea = 4;
  src.obstacles.push_back({{0, 2, 0}, {4, 4, 4}, 0});
  src.volumes.push_back({{{5, -10}, {10, -10}, {10, 10}, {5, 10}}, -1, 1, 7});
  return src;
}

inline std::shared_ptr<engine::NavMesh> Build(const engine::NavMeshSource& src) {
  std::string error;
  auto mesh = engine::NavMesh::FromData(engine::NavMeshBuilder::Build(src, {}, error), error);
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

}  // namespace navtest
