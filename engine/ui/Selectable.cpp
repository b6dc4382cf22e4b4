/*
 * Turns pointer events and the interactable switch into one state, shown as a tint on the target
 * graphic and a shrink on press. The handlers set the pressed and hovered flags, and Refresh
 * derives state and tint from them. The scale runs apart from that: OnPointerDown sets it and
 * Update grows it back. Enabled controls also sit in a shared list.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Selectable*>& Enabled() {
  static std::vector<Selectable*> enabled;
  return enabled;
}
}  // namespace

const std::vector<Selectable*>& Selectable::allSelectables() { return Enabled(); }

// A press or hover in progress is not copied, so a copy made from a held control starts out
// Normal.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      targetGraphic(other.targetGraphic),
      transition(other.transition),
      colors(other.colors),
      pressedScale(other.pressedScale),
      punchRecovery(other.punchRecovery),
      navigable(other.navigable),
      startsFocused(other.startsFocused),
      interactable_(other.interactable_) {}

void Selectable::set_interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  Refresh();
}

void Selectable::OnEnable() {
  Enabled().push_back(this);
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Refresh();
}

void Selectable::OnDisable() {
  // The list holds raw pointers, so this must undo the push in OnEnable.
  std::erase(Enabled(), this);
  pressed_ = hovered_ = false;
  if (Graphic* g = targetGraphic.get()) g->set_tint(Color::white());
  RectOf(gameObject()).set_localScale({1, 1});
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Refresh();
  if (pressedScale < 1) RectOf(gameObject()).set_localScale({pressedScale, pressedScale});
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  Refresh();
}

void Selectable::Refresh() {
  // The first match wins: a disabled control stays Disabled under the pointer, and a held one
  // shows Pressed, not Highlighted.
  state_ = !interactable_ ? State::Disabled : pressed_ ? State::Pressed : hovered_ ? State::Highlighted : State::Normal;
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition == Transition::None) {
    g->set_tint(Color::white());
    return;
  }
  switch (state_) {
    case State::Normal: g->set_tint(colors.normal); break;
    case State::Highlighted: g->set_tint(colors.highlighted); break;
    case State::Pressed: g->set_tint(colors.pressed); break;
    case State::Disabled: g->set_tint(colors.disabled); break;
  }
}

void Selectable::Update() {
  // The punch: shrunk at once on press, grown back smoothly after release.
  if (pressed_) return;
  RectTransform& rt = RectOf(gameObject());
  float s = rt.localScale().x;
  if (s >= 1) return;
  // With pressedScale 0.95, punchRecovery 0.12 and 0.016 s frames, a step is 0.05 * 0.016 / 0.12,
  // about 0.0067: full size after 8 frames.
  float step = punchRecovery > 0 ? (1 - pressedScale) * Time::deltaTime() / punchRecovery : 1;
  // The floor keeps the scale growing when the step comes out as 0, as with a zero frame time.
  s = std::min(1.0f, s + std::max(step, 1e-4f));
  rt.set_localScale({s, s});
}

}  // namespace engine
