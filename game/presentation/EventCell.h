#pragma once
// One named event of an animator's event list: the callbacks run the next time it fires, and
// those run every time.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A callback is known by its identity, so the one added can be removed again: keep the pointer.
using AnimationCallback = std::shared_ptr<const std::function<void()>>;

inline AnimationCallback MakeAnimationCallback(std::function<void()> run) {
  return std::make_shared<const std::function<void()>>(std::move(run));
}

struct EventCell {
  std::string eventName;
  std::vector<AnimationCallback> onceEvent;     // run once, on the next event
  std::vector<AnimationCallback> generalEvent;  // run on every event

  bool IsEventMatch(std::string_view name) const { return eventName == name; }
  // The once-callbacks are emptied before the general ones run; a callback that adds to this
  // cell meanwhile is heard from the next event on. The cell is not touched once the first
  // callback has run, so a callback may even make its list move.
  void OnEvent();
};

}  // namespace game
