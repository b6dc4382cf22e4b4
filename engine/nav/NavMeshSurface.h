#pragma once
// Makes its navigation mesh the active one while enabled, so the mesh comes and goes with its scene.

#include <memory>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshSurface : public Component {
  THRONG_COMPONENT(NavMeshSurface)
 public:
  std::shared_ptr<NavMesh> mesh;

 protected:
  void OnEnable() override {
    if (mesh) NavMesh::SetActive(mesh);
  }
  void OnDisable() override {
    if (mesh && NavMesh::Active() == mesh) NavMesh::SetActive(nullptr);
  }
};

}  // namespace engine
