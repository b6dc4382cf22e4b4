#pragma once
// Base of every behaviour attached to a scene object, with the engine-driven lifecycle.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
namespace detail {
struct RuntimeState;
}  // namespace detail

// Every concrete component names itself with this macro: it gives the copy used by
// Instantiate and the type name used for objects the engine creates on its behalf.
#define THRONG_COMPONENT(Type)                                                                          \
 public:                                                                                                \
  static constexpr std::string_view StaticTypeName() { return #Type; }                                  \
  std::string_view TypeName() const override { return #Type; }                                          \
  std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
  std::uint8_t framePasses() const override {                                                           \
    return ::engine::Component::PassesOf<decltype(&Type::Update), decltype(&Type::LateUpdate)>();       \
  }                                                                                                     \
                                                                                                        \
 private:

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, awake and on an object active in the hierarchy of a running scene.
  bool isActiveAndEnabled() const { return enableDelivered_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Timed routines run until they finish, the component is destroyed or its object deactivated.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls by name: `call` runs in the first frame at least `delay` seconds of game clock later.
  void Invoke(std::string name, float delay, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  virtual std::string_view TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;

  // The per-frame passes a type takes part in: those whose hook it (or a base below Component)
  // declares. Known when the component is attached; the frame visits no one else.
  static constexpr std::uint8_t kUpdatePass = 1, kLateUpdatePass = 2;
  virtual std::uint8_t framePasses() const { return kUpdatePass | kLateUpdatePass; }

 protected:
  // Copies carry the enabled flag only; lifecycle state starts fresh.
  Component(const Component& other);

  template <class UpdateHook, class LateUpdateHook>
  static constexpr std::uint8_t PassesOf() {
    using Inherited = void (Component::*)();
    return (std::is_same_v<UpdateHook, Inherited> ? 0 : kUpdatePass) |
           (std::is_same_v<LateUpdateHook, Inherited> ? 0 : kLateUpdatePass);
  }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Runtime;
  friend class SceneObject;
  friend class Instantiation;
  friend struct detail::RuntimeState;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;
  bool destroyed_ = false;
  // Places in the runtime's lists.
  uint32_t componentSlot_ = 0, startSlot_ = 0, updateSlot_ = 0, lateUpdateSlot_ = 0;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
