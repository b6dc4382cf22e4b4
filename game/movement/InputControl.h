#pragma once
// Turns a one-finger drag into a steering direction on the ground, like a floating joystick
// anchored where the finger went down and turned by the camera rig's orientation.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "game/app/MonoSingleton.h"

namespace game {

class InputControl : public MonoSingleton<InputControl> {
  THRONG_COMPONENT(InputControl)
 public:
  using Subscriber = std::function<void(engine::Vector3)>;

  float limit = 10;  // dead-zone radius round the touch-down point, screen pixels, >= 0

  bool Inputting() const { return inputting; }
  void SetInputting(bool value) { inputting = value; }
  // The last steering vector, not normalised.
  engine::Vector3 Forward() const { return forward; }
  void SetForward(engine::Vector3 value) { forward = value; }
  engine::SceneObject* CameraProxy() const { return cameraProxy.get(); }
  void SetCameraProxy(engine::SceneObject* proxy) { cameraProxy = proxy; }

  // Subscribers of OnInput receive each new unit steering direction; the id unsubscribes.
  int AddOnInput(Subscriber subscriber);
  void RemoveOnInput(int id);

  // Pointer events of the touch surface, positions in screen pixels.
  void OnBeginDrag(engine::Vector2 position);
  void OnDrag(engine::Vector2 position);
  void OnEndDrag();

 private:
  bool inputting = false;
  engine::Vector3 forward;
  engine::Handle<engine::SceneObject> cameraProxy;
  engine::Vector2 bPos;
  // Shared, so the list being told copies pointers, not callbacks (a callback holding a handle
  // would be copied onto the heap at every drag).
  std::vector<std::pair<int, std::shared_ptr<const Subscriber>>> onInput;
  // The list being told, kept between drags so telling allocates nothing.
  std::vector<std::pair<int, std::shared_ptr<const Subscriber>>> telling;
  int nextSubscriber = 1;
};

}  // namespace game
