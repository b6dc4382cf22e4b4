#pragma once
// Plain-object singleton created under a lock on first access; Release forgets it so the next access builds anew.

#include <memory>
#include <mutex>

namespace game {

template <class T>
class SingleInstance {
 public:
  static T& GetInstance() {
    std::lock_guard lock(m_lockObj);
    // A constructor that throws leaves m_instance empty and the lock released.
    if (!m_instance) m_instance = std::make_unique<T>();
    return *m_instance;
  }
  static T& instance() { return GetInstance(); }
  static void Release() {
    std::lock_guard lock(m_lockObj);
    m_instance.reset();
  }

 protected:
  SingleInstance() = default;

 private:
  static inline std::unique_ptr<T> m_instance;
  static inline std::mutex m_lockObj;
};

}  // namespace game
