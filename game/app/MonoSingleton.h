#pragma once
// Component singleton: the first one found in the loaded scenes, else a new one under "SuperManager".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"

namespace game {

// T must be a concrete component (THRONG_COMPONENT) deriving from MonoSingleton<T>.
// The instance is held by a liveness-testing handle: once its object is destroyed (its scene
// unloaded, or everything torn down when the application quits) the next access searches again.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  // May be empty: with no T in the loaded scenes and no "SuperManager" object nothing is created.
  static T* Instance() {
    if (T* existing = m_Instance.get()) return existing;
    m_Instance = engine::FindObjectOfType<T>();
    if (!m_Instance) {
      if (engine::SceneObject* super = engine::SceneObject::Find("SuperManager")) {
        engine::SceneObject* holder =
            engine::SceneObject::Create(std::string(T::StaticTypeName()), &super->transform());
        m_Instance = holder->AddComponent<T>();
      }
    }
    // On the creation path Init already ran once from Awake; overrides must tolerate a second run.
    if (T* created = m_Instance.get()) created->Init();
    return m_Instance.get();
  }

  // The registered instance without searching or creating one (for code that runs during teardown).
  static T* Existing() { return m_Instance.get(); }

  virtual void Init() {}

 protected:
  void Awake() override {
    if (m_Instance) return;  // a second copy is neither registered nor destroyed
    m_Instance = static_cast<T*>(this);
    static_cast<T*>(this)->Init();
  }

 private:
  static inline engine::Handle<T> m_Instance;
};

}  // namespace game
