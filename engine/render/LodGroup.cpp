/*
 * Chooses, for each group and camera, between one cheap mesh and the detailed parts, and passes
 * the choice to the DrawList. The parts are marked as drawn by the group while it is enabled, and
 * Collect then calls them itself. The budgets are counters in the list, so groups collected
 * earlier use them up first.
 */
#include "engine/render/LodGroup.h"

#include "engine/render/DrawList.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

void LodGroup::OnEnable() {
  MeshRenderer::OnEnable();
  MarkDetail(true);
}

void LodGroup::OnDisable() {
  MarkDetail(false);
  MeshRenderer::OnDisable();
}

void LodGroup::set_detail(std::vector<Handle<Renderer>> parts) {
  // Releases the old parts before the list is replaced; otherwise they would stay marked with no
  // group drawing them.
  MarkDetail(false);
  detail_ = std::move(parts);
  if (isActiveAndEnabled()) MarkDetail(true);
}

void LodGroup::MarkDetail(bool grouped) const {
  for (const Handle<Renderer>& part : detail_) {
    if (Renderer* r = part.get()) r->set_drawnByGroup(grouped);
  }
}

void LodGroup::Collect(DrawList& list) const {
  const std::shared_ptr<Mesh>& cheap = mesh();
  // The cheap mesh also supplies the bounds for culling and distance, so without one the group
  // draws nothing, parts included.
  if (!cheap || cheap->triangleCount() == 0) return;
  Matrix4x4 model = list.WorldMatrix(transform());
  Bounds world = TransformBounds(model, cheap->bounds());
  // One test for the whole model: most of a crowd is off screen or far away.
  if (!list.Visible(world)) return;
  ++list.drawnGroups;
  // Compares squares to avoid a root: with detailDistance 20, a group 15 units away gives 225
  // against 400 and stays detailed.
  const float distance2 = (world.center - list.cameraPosition).sqrMagnitude();
  if (list.detailedGroups >= maxDetailed || distance2 > detailDistance * detailDistance) {
    list.Add(*this, *cheap, model, effectiveColor(), world.center);
    return;
  }
  ++list.detailedGroups;
  list.coarseParts = list.fullGroups >= maxFull || distance2 > fullDistance * fullDistance;
  if (!list.coarseParts) ++list.fullGroups;
  for (const Handle<Renderer>& part : detail_) {
    const Renderer* r = part.get();
    if (r && r->isActiveAndEnabled() && r->sharedMaterial()) r->Collect(list);
  }
  // The flag is shared through the list, so it is reset before other renderers collect.
  list.coarseParts = false;
}

}  // namespace engine
