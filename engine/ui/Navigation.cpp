#include "engine/ui/Navigation.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool IsWithin(const SceneObject* object, const SceneObject& ancestor) {
  for (const SceneObject* o = object; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (o == &ancestor) return true;
  }
  return false;
}

Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// A few spots spread over the rectangle, so a badge on a button's centre or a neighbour's corner
// over its edge does not hide it; spots off the screen do not count.
bool FrontMostSomewhere(const Rect& r, const SceneObject& owner) {
  static constexpr Vector2 kSpots[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  for (Vector2 spot : kSpots) {
    Vector2 at{r.x + r.width * spot.x, r.y + r.height * spot.y};
    if (at.x < 0 || at.y < 0 || at.x > float(Screen::width()) || at.y > float(Screen::height())) continue;
    Graphic* hit = CanvasSystem::Raycast(at);
    if (hit && IsWithin(&hit->gameObject(), owner)) return true;
  }
  return false;
}

Vector2 Along(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
  }
  return {};
}

// Reading order: rows from the top, a row being tops within half the smaller height; then left to right.
bool ReadsBefore(const Rect& a, const Rect& b) {
  float rowTolerance = 0.5f * std::min(a.height, b.height);
  if (std::fabs(a.yMax() - b.yMax()) > rowTolerance) return a.yMax() > b.yMax();
  return a.x < b.x;
}

}  // namespace

ScrollRect* Navigation::EnclosingScrollRect(const SceneObject& object) {
  for (const SceneObject* o = &object; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    ScrollRect* scroll = o->GetComponent<ScrollRect>();
    if (scroll && scroll->isActiveAndEnabled() && scroll->content && IsWithin(&object, scroll->content->gameObject()))
      return scroll;
  }
  return nullptr;
}

bool Navigation::Reachable(const Selectable& s) {
  if (!s.navigable || !s.IsInteractable()) return false;
  CanvasSystem::Update();
  if (ScrollRect* scroll = EnclosingScrollRect(s.gameObject())) {
    RectTransform* view = scroll->View();
    return view && FrontMostSomewhere(view->screenRect(), scroll->gameObject());
  }
  return FrontMostSomewhere(RectOf(s.gameObject()).screenRect(), s.gameObject());
}

// Scored as interface toolkits do: the distance ahead over the squared distance, measured from the
// control's edge on that side, so a near control slightly off the line beats a far one on it.
Selectable* Navigation::Find(const Selectable& from, MoveDirection direction) {
  // Asked after Reachable(from), which has laid the screen out.
  Rect fr = RectOf(from.gameObject()).screenRect();
  Vector2 d = Along(direction);
  Vector2 edge = Centre(fr) + Vector2{d.x * fr.width * 0.5f, d.y * fr.height * 0.5f};
  Selectable* best = nullptr;
  float bestScore = 0;
  auto candidates = Selectable::allSelectables();  // a copy: nothing may change it under the loop
  for (Selectable* s : candidates) {
    if (s == &from) continue;
    Vector2 v = Centre(RectOf(s->gameObject()).screenRect()) - edge;
    float ahead = Vector2::Dot(d, v);
    if (ahead <= 0) continue;
    float score = ahead / std::max(v.sqrMagnitude(), 1e-6f);
    if (score <= bestScore || !Reachable(*s)) continue;
    best = s;
    bestScore = score;
  }
  return best;
}

Selectable* Navigation::Start() {
  CanvasSystem::Update();
  Selectable* first = nullptr;
  Rect firstRect;
  auto candidates = Selectable::allSelectables();
  for (Selectable* s : candidates) {
    if (!Reachable(*s)) continue;
    if (s->startsFocused) return s;
    Rect r = RectOf(s->gameObject()).screenRect();
    if (!first || ReadsBefore(r, firstRect)) {
      first = s;
      firstRect = r;
    }
  }
  return first;
}

}  // namespace engine
