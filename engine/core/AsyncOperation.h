#pragma once
// Progress of work the engine finishes in a later frame (scene loads and unloads).

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Runs when the operation completes (at once if it already has).
  void OnCompleted(std::function<void()> callback);

  void Complete();  // for the engine

 private:
  bool done_ = false;
  std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
