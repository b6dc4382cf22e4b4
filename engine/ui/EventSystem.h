#pragma once
// Hands the pointer (the first finger or the mouse) to the interface: raycasts through the canvases
// front-most first and sends down, up, click, enter, exit and the drag events to the first element
// up the hierarchy that takes each one. Also delivers the back key and the mouse wheel, and keeps
// the selection: the element with the keyboard's attention, which keys and controllers move.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/NavigationEvents.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Component {
  THRONG_COMPONENT(EventSystem)
 public:
  // Drawable pixels the pointer must travel from its press before a drag begins (and a click is lost).
  float dragThreshold = 10;
  FocusNavigator navigation;

  // The enabled event system, or nullptr.
  static EventSystem* current();

  // The element with the keyboard's attention (the focus of keys and controllers, or an input
  // field being edited); a press elsewhere clears it.
  SceneObject* selected() const { return selected_.get(); }
  void SetSelected(SceneObject* object);
  // Whether the focus is to be shown: keys or a controller moved it since the pointer was last used.
  bool focusVisible() const { return navigation.visible() && selected_.get(); }

  // A tap on `object` as keys make it: down, up and click to its handlers, when it takes clicks.
  void Press(SceneObject& object);
  // Offers a move to the handlers on `object`; true when one used it.
  bool Move(SceneObject& object, MoveDirection direction);

  // Back-key listeners, newest first; the first that returns true takes the key. When none does,
  // the game quits.
  int AddBackListener(std::function<bool()> listener);
  void RemoveBackListener(int id);

  // The pointer's last state (tests and debugging).
  const PointerEventData& pointer() const { return pointer_; }

  // Pointer events as the input layer delivers them; public so tests can drive them directly.
  void HandlePointer(const DragEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Down(Vector2 position);
  void Move(Vector2 position);
  void Up(Vector2 position);
  SceneObject* HitObject(Vector2 position);
  void Scroll(const ScrollEvent& e);
  void Back();
  void Hover(SceneObject* hit);

  PointerEventData pointer_;
  Handle<SceneObject> pressHit_;  // what the raycast hit at the press
  Handle<SceneObject> clickTarget_;
  Handle<SceneObject> selected_;
  bool down_ = false;
  int inputListener_ = 0;
  std::vector<std::pair<int, std::function<bool()>>> backListeners_;
  int nextBackListener_ = 1;
};

}  // namespace engine
