/*
 * Chooses per camera between a model's cheap mesh and its parts, in two steps. Collect culls a
 * group by its cheap mesh's bounds, draws that mesh at once when far, and otherwise queues the
 * group in the DrawList. CollectNearest must run after the groups are collected, since it spends
 * the detail budgets in order of distance; until then queued groups have drawn nothing.
 */
#include "engine/render/LodGroup.h"

#include <algorithm>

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
  // Unmark the old parts before the list is replaced, or they would stay marked with no group
  // drawing them.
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
  if (!cheap || cheap->triangleCount() == 0) return;
  Bounds world = TransformBounds(list.WorldMatrix(transform()), cheap->bounds());
  // One test for the whole model: most of a crowd is off screen or far away.
  if (!list.Visible(world)) return;
  ++list.drawnGroups;
  const float distance2 = (world.center - list.cameraPosition).sqrMagnitude();
  if (distance2 > detailDistance * detailDistance) {
    CollectCheap(list);
    return;
  }
  list.detailCandidates.push_back({this, distance2});
}

void LodGroup::CollectNearest(DrawList& list) {
  auto& candidates = list.detailCandidates;
  // Ties go by creation, so a frame draws the same way on every run.
  std::sort(candidates.begin(), candidates.end(),
            [](const DrawList::DetailCandidate& a, const DrawList::DetailCandidate& b) {
              return a.distance2 != b.distance2 ? a.distance2 < b.distance2 : a.group->serial() < b.group->serial();
            });
  for (const DrawList::DetailCandidate& c : candidates) {
    if (list.detailedGroups >= maxDetailed) {
      // Past the budget a group still needs its cheap mesh, so the loop goes on instead of
      // stopping.
      c.group->CollectCheap(list);
      continue;
    }
    const float full = c.group->fullDistance;
    // With fullDistance 10, a group 12 units away (144 > 100) draws coarse parts even when full
    // budget is left.
    c.group->CollectDetail(list, list.fullGroups < maxFull && c.distance2 <= full * full);
  }
}

// Dereferences mesh() unchecked: Collect has already turned away groups without one.
void LodGroup::CollectCheap(DrawList& list) const {
  Matrix4x4 model = list.WorldMatrix(transform());
  list.Add(*this, *mesh(), model, effectiveColor(), TransformBounds(model, mesh()->bounds()).center);
}

void LodGroup::CollectDetail(DrawList& list, bool full) const {
  ++list.detailedGroups;
  if (full) ++list.fullGroups;
  list.coarseParts = !full;
  for (const Handle<Renderer>& part : detail_) {
    const Renderer* r = part.get();
    if (r && r->isActiveAndEnabled() && r->sharedMaterial()) r->Collect(list);
  }
  // The flag lives in the shared list, so it must not carry over to renderers collected later.
  list.coarseParts = false;
}

}  // namespace engine
