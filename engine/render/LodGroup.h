#pragma once
// Switches a model between its detailed parts and one cheap mesh: nearer than detailDistance the
// part renderers draw (animated), beyond it this renderer's own mesh draws instead. Animated parts
// beyond fullDistance draw their coarse meshes (MeshRenderer::coarseMesh) where they have one.
// A camera's frame draws at most maxDetailed groups in detail and maxFull of them in full, given
// to the groups nearest the camera: a crowd filling the view keeps its front detailed.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class LodGroup : public MeshRenderer {
  THRONG_COMPONENT(LodGroup)
 public:
  LodGroup() = default;
  LodGroup(const LodGroup&) = default;

  float detailDistance = 20;  // units from the camera, >= 0; 0 always draws the cheap mesh
  float fullDistance = 20;    // units from the camera, >= 0, <= detailDistance to matter
  // Groups one camera draws in detail per frame, >= 0: a crowd filling the view stays affordable.
  static inline int maxDetailed = 600;
  // Detailed groups one camera draws with their parts' full meshes per frame, >= 0.
  static inline int maxFull = 200;
  // Drawn only through this group while it is enabled; copies of the model point at their own parts.
  const std::vector<Handle<Renderer>>& detail() const { return detail_; }
  void set_detail(std::vector<Handle<Renderer>> parts);

  void Collect(DrawList& list) const override;
  // Gives the budgets to the list's detail candidates, nearest first, and collects them all.
  static void CollectNearest(DrawList& list);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MarkDetail(bool grouped) const;
  void CollectCheap(DrawList& list) const;
  void CollectDetail(DrawList& list, bool full) const;

  std::vector<Handle<Renderer>> detail_;
};

}  // namespace engine
