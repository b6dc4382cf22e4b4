/*
 * Draws the focus frame from eight plain images: bars 0 to 3 form the dark ring, 4 to 7 the bright
 * one. Awake creates them hidden, and LateUpdate takes the selected element's screen rectangle,
 * clips it to its scroll view, converts it to local coordinates and places both rings. Whenever
 * there is nothing to frame, Show(false) switches the bars off.
 */
#include "engine/ui/FocusFrame.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// Rectangles that don't meet give a size of zero, never a negative one: x ranges 0 to 10 and 20 to
// 30 give a width of max(0, 10 - 20) = 0, which LateUpdate takes as out of view.
Rect Intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void FocusFrame::Awake() {
  for (size_t i = 0; i < bars_.size(); ++i) {
    SceneObject* bar = SceneObject::Create(i < 4 ? "FocusOutline" : "FocusLine", &transform());
    RectTransform& rt = RectOf(*bar);
    // With both anchors and the pivot in the parent's lower left corner, a bar's position counts
    // from that corner and its sizeDelta is its whole size; PlaceRing relies on both.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.set_pivot({0, 0});
    Image* image = bar->AddComponent<Image>();
    image->raycastTarget = false;  // a frame round a button must not take its taps
    bars_[i] = image;
    bar->SetActive(false);
  }
}

void FocusFrame::Show(bool on) {
  if (shown_ == on) return;
  shown_ = on;
  for (const Handle<Image>& bar : bars_) {
    if (Image* image = bar.get()) image->gameObject().SetActive(on);
  }
}

void FocusFrame::PlaceRing(int first, Vector2 lo, Vector2 hi, float grow, float width) {
  lo = lo - Vector2{grow, grow};
  hi = hi + Vector2{grow, grow};
  const Rect& area = RectOf(gameObject()).rect();
  const Vector2 origin{area.xMin(), area.yMin()};
  // Top and bottom run the full width including the corners, and the sides fit between them, so no
  // two bars overlap.
  const Rect sides[4] = {
      {lo.x - width, hi.y, hi.x - lo.x + 2 * width, width},          // top
      {lo.x - width, lo.y - width, hi.x - lo.x + 2 * width, width},  // bottom
      {lo.x - width, lo.y, width, hi.y - lo.y},                      // left
      {hi.x, lo.y, width, hi.y - lo.y},                              // right
  };
  for (int i = 0; i < 4; ++i) {
    Image* image = bars_[first + i].get();
    if (!image) continue;
    RectTransform& rt = RectOf(image->gameObject());
    rt.set_anchoredPosition(Vector2{sides[i].x, sides[i].y} - origin);
    rt.set_sizeDelta({sides[i].width, sides[i].height});
  }
}

void FocusFrame::LateUpdate() {
  EventSystem* events = EventSystem::current();
  SceneObject* target = events && events->focusVisible() ? events->selected() : nullptr;
  if (!target || !target->activeInHierarchy()) return Show(false);
  CanvasSystem::Update();
  Rect r = RectOf(*target).screenRect();
  // In a scroll view only the part in view is framed; the view scrolls the rest in.
  if (ScrollRect* scroll = Navigation::EnclosingScrollRect(*target)) {
    if (RectTransform* view = scroll->View()) r = Intersection(r, view->screenRect());
  }
  Vector2 lo, hi;
  RectTransform& self = RectOf(gameObject());
  if (r.width <= 0 || r.height <= 0 || !self.ScreenToLocal({r.xMin(), r.yMin()}, lo) ||
      !self.ScreenToLocal({r.xMax(), r.yMax()}, hi)) {
    return Show(false);
  }
  framed_ = r;
  for (size_t i = 0; i < bars_.size(); ++i) {
    if (Image* image = bars_[i].get()) image->set_color(i < 4 ? outline : color);
  }
  // With the defaults the dark ring covers 6 to 18 pixels from the control and the bright one 9 to
  // 15, leaving 3 dark pixels on either side.
  PlaceRing(0, lo, hi, padding, thickness + 2 * border);
  PlaceRing(4, lo, hi, padding + border, thickness);
  Show(true);
}

}  // namespace engine
