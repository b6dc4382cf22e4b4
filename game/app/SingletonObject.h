#pragma once
// Plain-object singleton created on first access, kept for the whole run (no users yet; kept with its family).

#include <memory>

namespace game {

template <class T>
class SingletonObject {
 public:
  static T& Instance() {
    if (!_this) _this = std::make_unique<T>();
    return *_this;
  }

 protected:
  SingletonObject() = default;

 private:
  static inline std::unique_ptr<T> _this;
};

}  // namespace game
