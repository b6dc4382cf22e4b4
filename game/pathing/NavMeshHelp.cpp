/*
 * Picks a random triangle of an area and returns a fixed point inside it. An area's index list is
 * copied out of the active mesh once and then served from the map. Its entries point into the
 * shared vertex array, so the list is fetched before vertices are read.
 */
#include "game/pathing/NavMeshHelp.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"

namespace game {

void NavMeshHelp::Awake() {
  instance = this;
  CheckAreaData(preArea);
}

const std::vector<int>& NavMeshHelp::CheckAreaData(int area) {
  if (auto cached = indices.find(area); cached != indices.end()) return cached->second;
  std::shared_ptr<engine::NavMesh> mesh = engine::NavMesh::Active();
  if (!mesh) {
    static const std::vector<int> none;
    engine::Log::Error("nav", "NavMeshHelp: no navigation mesh is loaded");
    return none;
  }
  const engine::NavMeshTriangulation& t = mesh->CalculateTriangulation();
  vertices = t.vertices;
  // Creates the entry even when no triangle matches, so an area without triangles is not scanned
  // again.
  std::vector<int>& list = indices[area];
  for (size_t tri = 0; tri < t.areas.size(); ++tri) {
    if (t.areas[tri] != area) continue;
    list.insert(list.end(), t.indices.begin() + static_cast<long>(tri * 3),
                t.indices.begin() + static_cast<long>(tri * 3 + 3));
  }
  return list;
}

engine::Vector3 NavMeshHelp::GetNavMeshRandomPos(int area) {
  const std::vector<int>& list = CheckAreaData(area);
  if (list.empty()) {
    engine::Log::Error("nav", "NavMeshHelp: area " + std::to_string(area) + " has no triangle");
    return engine::Vector3::zero();
  }
  // The upper bound excludes the list's last slot, so the last triangle is drawn a little less often.
  int i = engine::Random::Range(0, static_cast<int>(list.size()) - 1);
  // Rounds down to the triangle's first slot: 7 becomes 6, so slots 6, 7 and 8 are read.
  i -= i % 3;
  engine::Vector3 a = vertices[static_cast<size_t>(list[static_cast<size_t>(i)])];
  engine::Vector3 b = vertices[static_cast<size_t>(list[static_cast<size_t>(i + 1)])];
  engine::Vector3 c = vertices[static_cast<size_t>(list[static_cast<size_t>(i + 2)])];
  // Weights a and b by a quarter and c by a half, which keeps the point within the triangle.
  return ((a + b) * 0.5f + c) * 0.5f;
}

}  // namespace game
