/*
 * Keeps the list of enabled canvases and answers, for one canvas, which root it belongs to and at
 * what scale it is drawn. Both answers come from walking up the transforms on each call, so
 * reparenting needs no bookkeeping here.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

void Canvas::OnEnable() {
  RectOf(gameObject());
  Enabled().push_back(this);
  CanvasSystem::InstallOverlaySource();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    // No early exit: each enabled ancestor replaces the last, so the outermost one wins, and a
    // disabled canvas in between is passed over.
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
  }
  return root;
}

float Canvas::scaleFactor() {
  Canvas* root = rootCanvas();
  const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

}  // namespace engine
