#pragma once
// Base of everything a scene owns (scene objects, components): a name and a generational id.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Index 0 is never used, so a zero id is "none". A slot reused after a destruction gets a new
// generation, so a stale id can never find the new occupant.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

 protected:
  explicit Object(std::string name = {});
  // A copy is a new object: it gets its own id, only the name is carried over.
  Object(const Object& other);

 private:
  ObjectId id_;
  std::string name_;
};

// Maps ids to live objects. Main thread only.
class ObjectRegistry {
 public:
  // Inline: every handle read goes through it, thousands of times a frame.
  static Object* Find(ObjectId id) {
    if (id.index == 0 || id.index >= slotCount_) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  struct Registry;
  static Registry& TheRegistry();
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);

  // The storage's view, kept by Register; zero until the first object, so it is valid even for
  // objects made during static initialisation.
  static inline const Slot* slots_ = nullptr;
  static inline size_t slotCount_ = 0;
};

}  // namespace engine
