#pragma once
// Draws one mesh with the renderer's material at its scene object's placement.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  THRONG_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;

  // Meshes are shared between renderers (and between the copies of a template).
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void set_mesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // Drawn instead of mesh() while a LodGroup draws this part coarse; none: mesh() always.
  const std::shared_ptr<Mesh>& coarseMesh() const { return coarseMesh_; }
  void set_coarseMesh(std::shared_ptr<Mesh> mesh) { coarseMesh_ = std::move(mesh); }

  Bounds bounds() const override;
  void Collect(DrawList& list) const override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Mesh> coarseMesh_;
};

}  // namespace engine
