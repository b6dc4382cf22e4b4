/*
 * Keeps the touch-down point, turns each drag position into a steering vector relative to it, and
 * tells the subscribers its unit direction. Ending a drag clears only the inputting flag; the last
 * vector stays readable.
 */
#include "game/movement/InputControl.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace game {

int InputControl::AddOnInput(Subscriber subscriber) {
  onInput.emplace_back(nextSubscriber, std::make_shared<const Subscriber>(std::move(subscriber)));
  return nextSubscriber++;
}

void InputControl::RemoveOnInput(int id) {
  std::erase_if(onInput, [id](const auto& s) { return s.first == id; });
}

void InputControl::OnBeginDrag(engine::Vector2 position) {
  bPos = position;
  inputting = true;
}

void InputControl::OnEndDrag() { inputting = false; }

void InputControl::OnDrag(engine::Vector2 position) {
  engine::Vector2 d = position - bPos;
  // Inside the dead zone the earlier vector stands. With a limit of 10, an offset of (6, 6) is
  // about 8.5 long and ignored, while (8, 6) is exactly 10 and steers.
  if (d.magnitude() < limit) return;
  if (engine::SceneObject* proxy = cameraProxy.get()) {
    forward = (proxy->transform().rotation() * engine::Vector3(d.x, 0, d.y)).flat();
  } else {
    forward = {d.x, d.y, 0};
  }
  if (onInput.empty()) return;
  engine::Vector3 direction = forward.normalized();
  // A subscriber may unsubscribe (or drag again) while being told: it is told from a copy.
  auto subscribers = std::move(telling);
  subscribers.assign(onInput.begin(), onInput.end());
  for (auto& [id, subscriber] : subscribers) (*subscriber)(direction);
  // Clearing drops the shared callbacks but keeps the storage for the next drag.
  subscribers.clear();
  telling = std::move(subscribers);
}

}  // namespace game
