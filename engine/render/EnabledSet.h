#pragma once
// The components of one kind currently enabled, with constant-time join and leave, because
// thousands of pooled bodies switch on and off in a single frame.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class EnabledSet {
 public:
  // `slot` lives in the member and remembers its position; SIZE_MAX while not listed.
  void Add(T* member, size_t& slot) {
    if (slot != SIZE_MAX) return;
    slot = members_.size();
    members_.push_back(member);
    slots_.push_back(&slot);
  }
  void Remove(size_t& slot) {
    if (slot == SIZE_MAX || slot >= members_.size()) return;
    members_[slot] = members_.back();
    slots_[slot] = slots_.back();
    *slots_[slot] = slot;
    members_.pop_back();
    slots_.pop_back();
    slot = SIZE_MAX;
  }
  const std::vector<T*>& members() const { return members_; }

 private:
  std::vector<T*> members_;
  std::vector<size_t*> slots_;
};

}  // namespace engine
