#pragma once
// Hands the pointer (the first finger or the mouse) to the interface: raycasts through the canvases
// front-most first and sends down, up, click, enter, exit and the drag events to the first element
// up the hierarchy that takes each one. Also delivers the back key and keeps the selection.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Component {
  THRONG_COMPONENT(EventSystem)
 public:
  // Drawable pixels the pointer must travel from its press before a drag begins (and a click is lost).
  float dragThreshold = 10;

  // The enabled event system, or nullptr.
  static EventSystem* current();

  // The element with the keyboard's attention (an input field); a press elsewhere clears it.
  SceneObject* selected() const { return selected_.get(); }
  void SetSelected(SceneObject* object);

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
