#include "engine/ui/ScrollBar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// The track's own graphics are switched, not its object: the bar keeps watching while hidden.
void ScrollBar::ShowTrack(bool on) {
  for (const auto& c : gameObject().components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get())) g->set_enabled(on);
  }
  if (RectTransform* h = handle.get()) h->gameObject().SetActive(on);
}

void ScrollBar::LateUpdate() {
  ScrollRect* scroll = scrollRect.get();
  RectTransform* content = scroll ? scroll->content.get() : nullptr;
  RectTransform* view = scroll ? scroll->View() : nullptr;
  if (!content || !view) return ShowTrack(false);
  CanvasSystem::Update();
  const Rect c = content->screenRect(), v = view->screenRect();
  const float contentSpan = vertical ? c.height : c.width, viewSpan = vertical ? v.height : v.width;
  scrolls_ = contentSpan > viewSpan + 0.5f;
  ShowTrack(scrolls_);
  if (!scrolls_) return;
  // How far the view has travelled down (or right) the content, 0..1, and its share of it.
  const float travelled = vertical ? c.yMax() - v.yMax() : v.xMin() - c.xMin();
  const float share = std::clamp(viewSpan / contentSpan, minHandle, 1.0f);
  const float at = std::clamp(travelled / (contentSpan - viewSpan), 0.0f, 1.0f);
  start_ = at * (1 - share);
  end_ = start_ + share;
  RectTransform* h = handle.get();
  if (!h) return;
  if (vertical) {
    h->SetAnchors({0, 1 - end_}, {1, 1 - start_});
  } else {
    h->SetAnchors({start_, 0}, {end_, 1});
  }
  h->set_sizeDelta({0, 0});
  h->set_anchoredPosition({0, 0});
}

}  // namespace engine
