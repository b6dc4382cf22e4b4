#pragma once
// Component singleton living on the "Main" object, which survives scene loads; the first one created wins.

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace detail {
// Adds a T to the object named "Main", creating that object if needed. A new "Main" always
// survives scene loads; an existing one is marked so only when asked.
template <class T>
T* AddToMain(bool keepExistingMain) {
  engine::SceneObject* main = engine::SceneObject::Find("Main");
  bool created = main == nullptr;
  if (created) main = engine::SceneObject::Create("Main");
  if (created || keepExistingMain) engine::DontDestroyOnLoad(main);
  return main->AddComponent<T>();
}
}  // namespace detail

// Only the instanceIsNull flag is tested, so the first instance is returned for the whole run; it
// reads as nullptr (not a dangling pointer) should that object ever be destroyed.
template <class T>
class SingletonMono : public engine::Component {
 public:
  static T* instance() {
    if (instanceIsNull) {
      T* found = engine::FindObjectOfType<T>();
      if (!found) found = detail::AddToMain<T>(true);
      found->AppyInstance();
    }
    return s_Instance.get();
  }

  void AppyInstance() {
    if (!instanceIsNull) return;
    s_Instance = static_cast<T*>(this);
    instanceIsNull = false;
  }

  // Tests build several worlds in one process; this returns the family to its first-use state.
  static void ResetForTests() {
    s_Instance.Reset();
    instanceIsNull = true;
  }

 protected:
  void Awake() override { AppyInstance(); }

 private:
  static inline engine::Handle<T> s_Instance;
  static inline bool instanceIsNull = true;
};

}  // namespace game
