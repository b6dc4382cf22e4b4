/*
 * Places a shared mesh in the world: bounds() reports where it lies, while Collect picks the full
 * or coarse geometry, culls it against the list and adds what is left.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

// Measures mesh_ even while the coarse mesh is drawn; Collect tests the mesh it picked instead.
Bounds MeshRenderer::bounds() const {
  if (!mesh_ || mesh_->vertexCount() == 0) {
    Bounds empty;
    empty.center = transform().position();
    return empty;
  }
  return TransformBounds(LocalToWorldMatrix(transform()), mesh_->bounds());
}

void MeshRenderer::Collect(DrawList& list) const {
  const std::shared_ptr<Mesh>& mesh = list.coarseParts && coarseMesh_ ? coarseMesh_ : mesh_;
  if (!mesh || mesh->triangleCount() == 0) return;
  Matrix4x4 model = list.WorldMatrix(transform());
  Bounds world = TransformBounds(model, mesh->bounds());
  if (!list.Visible(world)) return;
  list.Add(*this, *mesh, model, effectiveColor(), world.center);
}

}  // namespace engine
