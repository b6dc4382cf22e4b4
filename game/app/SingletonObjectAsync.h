#pragma once
// Plain-object singleton created under a lock on first access and kept for the whole run.

#include <memory>
#include <mutex>

namespace game {

template <class T>
class SingletonObjectAsync {
 public:
  static T& Instance() {
    std::lock_guard lock(locked);
    if (!_this) _this = std::make_unique<T>();
    return *_this;
  }

 protected:
  SingletonObjectAsync() = default;

 private:
  static inline std::unique_ptr<T> _this;
  static inline std::mutex locked;
};

}  // namespace game
