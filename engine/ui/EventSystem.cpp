/*
 * Turns the input layer's pointer phases into interface events and keeps the one selection that
 * pointer and keys share. A press is raycast once, and what it found is remembered in pointer_,
 * pressHit_ and clickTarget_; later moves and the release work from these until Up clears them.
 * Each frame Update passes on the wheel scrolls, then lets the navigator run the keys and answers
 * every back press it counted. The remembered objects are kept in handles, since a handler may
 * destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDispatch.h"

namespace engine {

namespace {

using detail::FindHandler;
using detail::Send;

EventSystem*& Current() {
  static EventSystem* current = nullptr;
  return current;
}

}  // namespace

EventSystem* EventSystem::current() { return Current(); }

void EventSystem::OnEnable() {
  // The first system enabled stays current; a later one still listens to input but doesn't replace
  // it.
  if (!Current()) Current() = this;
  inputListener_ = Input::AddDragListener([this](const DragEvent& e) { HandlePointer(e); });
}

void EventSystem::OnDisable() {
  Input::RemoveDragListener(inputListener_);
  inputListener_ = 0;
  if (Current() == this) Current() = nullptr;
  // A press still open is finished here, so its handlers get their up and drag-end events although
  // no more input will arrive.
  if (down_) Up(pointer_.position);
  SetSelected(nullptr);
}

void EventSystem::Update() {
  for (const ScrollEvent& e : Input::scrollEvents()) Scroll(e);
  for (int backs = navigation.Update(*this); backs > 0; --backs) Back();
}

void EventSystem::Scroll(const ScrollEvent& e) {
  SceneObject* target = FindHandler<IScrollHandler>(HitObject(e.position));
  Send<IScrollHandler>(target, [&e](IScrollHandler& h) { h.OnScroll(e.amount); });
}

void EventSystem::Press(SceneObject& object) {
  // A slider takes presses but no clicks: a key pressed on it must not jump its value to the middle.
  if (FindHandler<IPointerClickHandler>(&object) != &object) return;
  PointerEventData tap;
  // The layout must be up to date before the rectangle is read. A rectangle at (100, 200) sized 80
  // by 40 gives a tap at (140, 220).
  CanvasSystem::Update();
  Rect r = RectOf(object).screenRect();
  tap.position = tap.pressPosition = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  tap.pressed = &object;
  Handle<SceneObject> target(&object);  // a handler may destroy it
  Send<IPointerDownHandler>(target.get(), [&tap](IPointerDownHandler& h) { h.OnPointerDown(tap); });
  Send<IPointerUpHandler>(target.get(), [&tap](IPointerUpHandler& h) { h.OnPointerUp(tap); });
  Send<IPointerClickHandler>(target.get(), [&tap](IPointerClickHandler& h) { h.OnPointerClick(tap); });
}

bool EventSystem::Move(SceneObject& object, MoveDirection direction) {
  bool used = false;
  // OnMove stands left of the || so that it is called even when an earlier handler has already
  // used the move.
  Send<IMoveHandler>(&object, [&](IMoveHandler& h) { used = h.OnMove(direction) || used; });
  return used;
}

void EventSystem::Back() {
  auto listeners = backListeners_;  // a listener may remove itself while being told
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    if (it->second()) return;
  }
  // Nothing in the interface wanted the back key: it leaves the game, as on a phone's home screen.
  Application::Quit();
}

int EventSystem::AddBackListener(std::function<bool()> listener) {
  // The id stored here is the one returned below, before the counter advances; the first is 1.
  backListeners_.emplace_back(nextBackListener_, std::move(listener));
  return nextBackListener_++;
}

void EventSystem::RemoveBackListener(int id) {
  std::erase_if(backListeners_, [id](const auto& l) { return l.first == id; });
}

void EventSystem::SetSelected(SceneObject* object) {
  SceneObject* old = selected_.get();
  if (old == object) return;
  // Told after selected_ has changed, so a handler that asks for the selection sees the new one.
  selected_ = object;
  Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::HandlePointer(const DragEvent& e) {
  switch (e.phase) {
    case DragPhase::Begin: Down(e.position); break;
    case DragPhase::Drag:
      if (down_) Move(e.position);
      break;
    case DragPhase::End:
      if (down_) Up(e.position);
      break;
  }
}

SceneObject* EventSystem::HitObject(Vector2 position) {
  // Raycast answers for the last Update, so the canvases are brought up to date first.
  CanvasSystem::Update();
  Graphic* g = CanvasSystem::Raycast(position);
  return g ? &g->gameObject() : nullptr;
}

void EventSystem::Hover(SceneObject* hit) {
  SceneObject* enter = FindHandler<IPointerEnterHandler>(hit);
  SceneObject* exitTarget = FindHandler<IPointerExitHandler>(hit);
  SceneObject* now = enter ? enter : exitTarget;
  SceneObject* before = pointer_.hovered.get();
  if (now == before) return;
  // Stored before the events go out, so both handlers see the new element in pointer_.hovered.
  pointer_.hovered = now;
  Send<IPointerExitHandler>(before, [this](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
  Send<IPointerEnterHandler>(now, [this](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
}

void EventSystem::Down(Vector2 position) {
  down_ = true;
  navigation.Hide();
  pointer_.position = pointer_.pressPosition = position;
  pointer_.delta = {};
  pointer_.dragging = false;
  SceneObject* hit = HitObject(position);
  pressHit_ = hit;
  Hover(hit);
  SceneObject* down = FindHandler<IPointerDownHandler>(hit);
  SceneObject* click = FindHandler<IPointerClickHandler>(hit);
  // The selection outlives a press only when the selected element itself takes the down or the
  // click.
  if (selected_.get() && selected_.get() != down && selected_.get() != click) SetSelected(nullptr);
  pointer_.pressed = down ? down : click;
  clickTarget_ = click;
  pointer_.dragged = FindHandler<IDragHandler>(hit);
  Send<IPointerDownHandler>(down, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Move(Vector2 position) {
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  Hover(HitObject(position));
  SceneObject* dragged = pointer_.dragged.get();
  if (!dragged) return;
  if (!pointer_.dragging) {
    // Measured from the press, not from the last move, so slow travel adds up. With a threshold of
    // 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and begins the drag.
    if (Vector2::Distance(position, pointer_.pressPosition) < dragThreshold) return;
    pointer_.dragging = true;
    Send<IBeginDragHandler>(dragged, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
  }
  // Read from the handle again, because OnBeginDrag may have destroyed the dragged object.
  Send<IDragHandler>(pointer_.dragged.get(), [this](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Up(Vector2 position) {
  down_ = false;
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  SceneObject* up = FindHandler<IPointerUpHandler>(pressHit_.get());
  Send<IPointerUpHandler>(up, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  // Raycast anew, since the pointer or the layout may have moved. The handlers are compared, not
  // the hits: pressing a button's label and releasing on its background still clicks the button.
  SceneObject* hit = HitObject(position);
  // A press that turned into a drag is no click, nor is one released over something else.
  if (!pointer_.dragging && clickTarget_.get() && FindHandler<IPointerClickHandler>(hit) == clickTarget_.get()) {
    Send<IPointerClickHandler>(clickTarget_.get(), [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  if (pointer_.dragging) {
    Send<IEndDragHandler>(pointer_.dragged.get(), [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  }
  pointer_.dragging = false;
  pointer_.pressed = nullptr;
  pointer_.dragged = nullptr;
  pressHit_ = nullptr;
  clickTarget_ = nullptr;
  // A lifted finger hovers over nothing.
  Hover(nullptr);
}

}  // namespace engine
