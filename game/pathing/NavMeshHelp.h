#pragma once
// Random points of the arena's navigation mesh inside an area code (robots' wander targets,
// collectible positions), from triangle lists cached per area.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace game {

class NavMeshHelp : public engine::Component {
  THRONG_COMPONENT(NavMeshHelp)
 public:
  // The arena's component, set when it is created; empty once it is gone.
  static NavMeshHelp* Instance() { return instance.get(); }

  int preArea = 4;                          // area code used when none is given, 1..15 (4: the streets)
  std::map<int, std::vector<int>> indices;  // area code -> vertex indices, three per triangle
  std::vector<engine::Vector3> vertices;    // the mesh's vertices, stored with the first cache fill

  engine::Vector3 GetNavMeshRandomPos() { return GetNavMeshRandomPos(preArea); }
  // The weighted centre of a random triangle of the area (any triangle as likely as another). An
  // area without triangles is an authoring error: it is logged and the origin returned.
  engine::Vector3 GetNavMeshRandomPos(int area);
  // The cached index list of the area, filled from the active mesh on first use. Without a mesh the
  // list is empty and nothing is cached, so a mesh that arrives later is still read.
  const std::vector<int>& CheckAreaData(int area);

 protected:
  void Awake() override;

 private:
  static inline engine::Handle<NavMeshHelp> instance;
};

}  // namespace game
