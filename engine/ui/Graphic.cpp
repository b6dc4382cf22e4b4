/*
 * Builds a graphic's quads in two stages: Populate fills a local mesh, and the rectangle's
 * transform turns that into screen positions. Setters just mark the graphic dirty. screenMesh does
 * the work when asked, so an element that merely moved is transformed again without being
 * repopulated.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

// The cached rectangle and meshes are left out, so a copy finds its own RectTransform and starts
// dirty.
Graphic::Graphic(const Graphic& other)
    : Component(other), raycastTarget(other.raycastTarget), color_(other.color_), tint_(other.tint_) {}

void Graphic::set_color(Color c) {
  if (c == color_) return;
  color_ = c;
  dirty_ = true;
}

void Graphic::set_tint(Color c) {
  if (c == tint_) return;
  tint_ = c;
  dirty_ = true;
}

void Graphic::OnEnable() { rect_ = &RectOf(gameObject()); }

RectTransform& Graphic::rectTransform() {
  if (!rect_) rect_ = &RectOf(gameObject());
  return *rect_;
}

bool Graphic::HitTest(Vector2 screen) { return rectTransform().ContainsScreenPoint(screen); }

const UiMesh& Graphic::screenMesh() {
  RectTransform& rt = rectTransform();
  bool rebuild = NeedsRebuild();
  bool reshape = dirty_ || rebuild || !(rt.rect() == populatedRect_);
  if (reshape) {
    local_.Clear();
    Populate(local_, rt.rect(), color_ * tint_);
    populatedRect_ = rt.rect();
  }
  // Any reshape must also pass here, since screen_ is derived from local_; otherwise unchanged
  // geometry would keep the old vertices.
  if (reshape || seenGeometry_ != rt.geometryVersion()) {
    const Affine2& m = rt.localToScreen();
    screen_.vertices.resize(local_.vertices.size());
    for (size_t i = 0; i < local_.vertices.size(); ++i) {
      screen_.vertices[i] = local_.vertices[i];
      screen_.vertices[i].position = m * local_.vertices[i].position;
    }
    dirty_ = false;
    seenGeometry_ = rt.geometryVersion();
    ++meshVersion_;
  }
  return screen_;
}

}  // namespace engine
