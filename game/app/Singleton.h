#pragma once
// Plain-object singleton created on first access and kept for the whole run.

#include <memory>

namespace game {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }
  // The next access creates a fresh instance (tests that need the state a new start reads).
  static void ResetForTests() { instance.reset(); }

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> instance;
};

}  // namespace game
