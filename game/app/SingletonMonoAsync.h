#pragma once
// Component singleton on "Main" like SingletonMono, created under a lock (no users yet; kept with its family).

#include <mutex>

#include "game/app/SingletonMono.h"

namespace game {

// As SingletonMono, under a lock; an existing "Main" is not marked to survive scene loads.
template <class T>
class SingletonMonoAsync : public engine::Component {
 public:
  static T* instance() {
    std::lock_guard lock(locked);
    if (instanceIsNull) {
      T* found = engine::FindObjectOfType<T>();
      if (!found) found = detail::AddToMain<T>(false);
      found->ApplyUnlocked();
    }
    return s_Instance.get();
  }

  void AppyInstance() {
    std::lock_guard lock(locked);
    ApplyUnlocked();
  }

  static void ResetForTests() {
    std::lock_guard lock(locked);
    s_Instance.Reset();
    instanceIsNull = true;
  }

 protected:
  void Awake() override { AppyInstance(); }

 private:
  void ApplyUnlocked() {
    if (!instanceIsNull) return;
    s_Instance = static_cast<T*>(this);
    instanceIsNull = false;
  }

  static inline engine::Handle<T> s_Instance;
  static inline bool instanceIsNull = true;
  static inline std::recursive_mutex locked;
};

}  // namespace game
