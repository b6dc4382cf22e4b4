#pragma once
// Base of the controls: interactable or not, and the look of its states (normal, highlighted,
// pressed, disabled) as a colour tint on its target graphic with a small scale punch on press.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normal = Color::white();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Handle<Graphic> targetGraphic;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  float pressedScale = 0.95f;   // the element's scale while pressed, 0..1; 1 for no punch
  float punchRecovery = 0.12f;  // s to grow back after release, >= 0
  // Keys and controllers may move the focus here; off for controls that only mirror the pointer
  // (a match's on-screen buttons, which the keys would fight with steering).
  bool navigable = true;
  // Where the focus starts on its screen, instead of the layout's first control.
  bool startsFocused = false;

  // The enabled selectables, in the order they were enabled.
  static const std::vector<Selectable*>& allSelectables();

  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  // Interactable and on an active, enabled element.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  State state() const { return state_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Refresh();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  State state_ = State::Normal;
};

}  // namespace engine
