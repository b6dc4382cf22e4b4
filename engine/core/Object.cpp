/*
 * Hands out an id as each Object is constructed and retires it on destruction. Freed slots are
 * reused last-in first-out, and the generation tells successive occupants of a slot apart.
 */
#include "engine/core/Object.h"

namespace engine {

struct ObjectRegistry::Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 reserved for "none"
  std::vector<uint32_t> freeSlots;
};

ObjectRegistry::Registry& ObjectRegistry::TheRegistry() {
  static Registry registry;
  return registry;
}

Object::Object(std::string name) : id_(ObjectRegistry::Register(this)), name_(std::move(name)) {}

Object::Object(const Object& other) : id_(ObjectRegistry::Register(this)), name_(other.name_) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

ObjectId ObjectRegistry::Register(Object* object) {
  Registry& r = TheRegistry();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
    // Growing the vector may move its storage, so the view that Find reads is refreshed here.
    slots_ = r.slots.data();
    slotCount_ = r.slots.size();
  }
  r.slots[index].object = object;
  return {index, r.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  Registry& r = TheRegistry();
  if (id.index == 0 || id.index >= r.slots.size()) return;
  Slot& slot = r.slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  // After object {7, 1} dies, slot 7 holds generation 2: the old id no longer matches and the next
  // occupant becomes {7, 2}.
  ++slot.generation;
  r.freeSlots.push_back(id.index);
}

}  // namespace engine
