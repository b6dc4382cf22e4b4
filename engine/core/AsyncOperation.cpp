/*
 * Holds callbacks until completion, then runs them once in the order they were added.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (done_) {
    callback();
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  // Set before the callbacks run, so one that registers another gets it called at once.
  done_ = true;
  auto callbacks = std::move(callbacks_);
  for (auto& callback : callbacks) callback();
}

}  // namespace engine
