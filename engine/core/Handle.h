#pragma once
// Non-owning, liveness-testing references to scene objects and components.

#include <concepts>
#include <cstddef>
#include <functional>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

// Lets Instantiate find the handles inside freshly copied components so that handles into the
// copied tree can be pointed at the copy. Only active on the main thread during a copy.
class HandleCopyTracker {
 public:
  static bool active() { return current_ != nullptr; }
  static void Record(ObjectId* slot);
  static void Forget(ObjectId* slot);

 private:
  friend class Instantiation;
  static thread_local class Instantiation* current_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : id_(object ? object->id() : ObjectId{}) {}
  Handle(T& object) : id_(object.id()) {}
  template <class U>
  requires std::derived_from<U, T> Handle(const Handle<U>& other) : id_(other.id()) { Track(); }
  Handle(const Handle& other) : id_(other.id_) { Track(); }
  Handle(Handle&& other) noexcept : id_(other.id_) { Track(); }
  Handle& operator=(const Handle&) = default;
  Handle& operator=(Handle&&) noexcept = default;
  ~Handle() {
    if (HandleCopyTracker::active()) HandleCopyTracker::Forget(&id_);
  }

  // The object, or nullptr once it has been destroyed.
  T* get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    THRONG_ASSERT(p != nullptr);
    return p;
  }
  T& operator*() const { return *operator->(); }

  // A handle of a more derived type, empty when the object is not one.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  // Identity, not liveness: two handles to the same object are equal even after it dies.
  bool operator==(const Handle& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  void Track() {
    if (HandleCopyTracker::active()) HandleCopyTracker::Record(&id_);
  }
  ObjectId id_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
  size_t operator()(const engine::Handle<T>& h) const noexcept {
    return std::hash<uint64_t>()((uint64_t(h.id().index) << 32) | h.id().generation);
  }
};
