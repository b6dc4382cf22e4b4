/*
 * Moves the focus for keys and sticks. Update runs the frame's key events first, then the repeat
 * of a held key, the left stick and the right stick's scrolling, and last puts a visible focus
 * that lost its control back on a reachable one. Moves and submits go through Reveal, which may
 * use up the input just to show the focus. The selection itself lives in the event system; here
 * only the history of focused controls and the repeat timers are kept.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

enum class Action { None, Move, Submit, Back };

struct Binding {
  Action action;
  MoveDirection direction = MoveDirection::Up;
};

Binding BindingOf(KeyCode key) {
  switch (key) {
    case KeyCode::Up:
    case KeyCode::W:
    case KeyCode::PadUp: return {Action::Move, MoveDirection::Up};
    case KeyCode::Down:
    case KeyCode::S:
    case KeyCode::PadDown: return {Action::Move, MoveDirection::Down};
    case KeyCode::Left:
    case KeyCode::A:
    case KeyCode::PadLeft: return {Action::Move, MoveDirection::Left};
    case KeyCode::Right:
    case KeyCode::D:
    case KeyCode::PadRight: return {Action::Move, MoveDirection::Right};
    case KeyCode::Enter:
    case KeyCode::Space:
    case KeyCode::PadA: return {Action::Submit};
    case KeyCode::Escape:
    case KeyCode::PadB: return {Action::Back};
    default: return {Action::None};
  }
}

std::optional<MoveDirection> StickDirection(Vector2 stick, float threshold) {
  // Each axis is tested by itself: at a threshold of 0.5, a stick at (0.4, 0.4) gives no direction
  // though its length is about 0.57. On an exact diagonal the vertical direction wins.
  if (std::max(std::fabs(stick.x), std::fabs(stick.y)) < threshold) return std::nullopt;
  if (std::fabs(stick.x) > std::fabs(stick.y)) return stick.x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return stick.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

constexpr size_t kHistory = 16;

}  // namespace

int FocusNavigator::Update(EventSystem& events) {
  const float now = Time::unscaledTime();
  int backs = 0;
  for (const KeyEvent& key : Input::keyEvents()) {
    Binding b = BindingOf(key.key);
    if (!key.down || b.action == Action::None) continue;
    if (key.whileTyping) {
      // The text field had the key; only leaving it is the interface's business.
      if (b.action == Action::Back) events.SetSelected(nullptr);
      continue;
    }
    switch (b.action) {
      case Action::Back: ++backs; break;
      case Action::Submit: Submit(events); break;
      case Action::Move:
        Move(events, b.direction);
        // Only the latest move key repeats; pressing another takes the hold over from it.
        heldDirection_ = b.direction;
        heldKey_ = static_cast<int>(key.key);
        keyRepeatAt_ = now + repeatDelay;
        break;
      case Action::None: break;
    }
  }
  // Checked before the repeat, so a key already released makes no further step.
  if (heldDirection_ && !Input::GetKey(static_cast<KeyCode>(heldKey_))) heldDirection_.reset();
  if (heldDirection_ && now >= keyRepeatAt_) {
    Move(events, *heldDirection_);
    // Counted from now, so a long frame makes one step and not several. A key pressed at 1.0 s
    // repeats at 1.4 s and then at 1.52 s with the default times.
    keyRepeatAt_ = now + repeatInterval;
  }
  StickStep(events, now);
  Scroll(events, Time::unscaledDeltaTime());
  if (visible_) {
    Selectable* current = Current(events);
    // The control may have gone without any key being pressed, so this is checked every frame
    // while the focus shows.
    if (!current || !Navigation::Reachable(*current)) {
      Selectable* next = Recalled();
      Focus(events, next ? next : Navigation::Start());
    }
  }
  return backs;
}

Selectable* FocusNavigator::Current(EventSystem& events) const {
  SceneObject* selected = events.selected();
  return selected ? selected->GetComponent<Selectable>() : nullptr;
}

bool FocusNavigator::Reveal(EventSystem& events) {
  const bool wasVisible = visible_;
  visible_ = true;
  Selectable* current = Current(events);
  // Returning to the same control after pointer use still counts as revealing it, so that key does
  // nothing more. False means the focus was already visible on a reachable control, which lets
  // Move and Submit use Current without a null check.
  if (current && Navigation::Reachable(*current)) return !wasVisible;
  Selectable* next = Recalled();
  Focus(events, next ? next : Navigation::Start());
  return true;
}

void FocusNavigator::Move(EventSystem& events, MoveDirection direction) {
  if (Reveal(events)) return;
  Selectable* current = Current(events);
  // The focused control is offered the move first; when it uses it, the focus stays.
  if (events.Move(current->gameObject(), direction)) return;
  if (Selectable* next = Navigation::Find(*current, direction)) Focus(events, next);
}

void FocusNavigator::Submit(EventSystem& events) {
  if (Reveal(events)) return;
  events.Press(Current(events)->gameObject());
}

void FocusNavigator::Focus(EventSystem& events, Selectable* target) {
  if (!target) {
    events.SetSelected(nullptr);
    return;
  }
  Handle<Selectable> handle(target);
  // Removed before it is added at the end, so each control is listed once: A, B, C becomes B, C, A
  // when A is focused again.
  std::erase(history_, handle);
  history_.push_back(handle);
  if (history_.size() > kHistory) history_.erase(history_.begin());
  events.SetSelected(&target->gameObject());
  if (ScrollRect* scroll = Navigation::EnclosingScrollRect(target->gameObject())) {
    scroll->Reveal(RectOf(target->gameObject()));
  }
}

Selectable* FocusNavigator::Recalled() const {
  for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
    Selectable* s = it->get();
    // Destroyed and unreachable controls are passed over but stay listed, so one that becomes
    // reachable again can still be recalled.
    if (s && Navigation::Reachable(*s)) return s;
  }
  return nullptr;
}

void FocusNavigator::StickStep(EventSystem& events, float now) {
  std::optional<MoveDirection> direction = StickDirection(Input::stick(), stickThreshold);
  // A new direction steps at once and then waits the longer repeatDelay; letting the stick go also
  // lands here and only clears the direction.
  if (direction != stickDirection_) {
    stickDirection_ = direction;
    stickRepeatAt_ = now + repeatDelay;
    if (direction) Move(events, *direction);
  } else if (direction && now >= stickRepeatAt_) {
    stickRepeatAt_ = now + repeatInterval;
    Move(events, *direction);
  }
}

// The scroll view in or round the focus, else the first one that holds a reachable control.
void FocusNavigator::Scroll(EventSystem& events, float dt) {
  // At the default speed, a stick held fully up at (0, 1) for a frame of 0.02 s scrolls by (0,
  // -28).
  Vector2 stick = Input::rightStick();
  if (stick.magnitude() < scrollDeadZone || dt <= 0) return;
  Selectable* current = Current(events);
  ScrollRect* scroll = nullptr;
  if (current) {
    scroll = current->GetComponent<ScrollRect>();  // a focused view of its own (a page of text)
    if (!scroll) scroll = Navigation::EnclosingScrollRect(current->gameObject());
  }
  if (!scroll) {
    auto candidates = Selectable::allSelectables();
    for (Selectable* s : candidates) {
      ScrollRect* around = Navigation::EnclosingScrollRect(s->gameObject());
      if (around && Navigation::Reachable(*s)) {
        scroll = around;
        break;
      }
    }
  }
  // Tilted up shows what lies above: the content moves down.
  if (scroll) scroll->ScrollBy(stick * (-scrollSpeed * dt));
}

}  // namespace engine
