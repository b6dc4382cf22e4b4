#pragma once
// A double-ended queue in one ring buffer: pushing and popping at either end allocates nothing once
// the ring has room for the most it held. A std::deque used as a queue takes and frees a block of
// the heap every few dozen elements as it moves through memory.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  T& front() { return slots_[head_]; }
  T& back() { return slots_[Wrap(head_ + count_ - 1)]; }
  // The i-th element from the front.
  const T& operator[](size_t i) const { return slots_[Wrap(head_ + i)]; }

  void push_back(T value) {
    if (count_ == slots_.size()) Grow();
    slots_[Wrap(head_ + count_)] = std::move(value);
    ++count_;
  }
  void pop_front() {
    slots_[head_] = T{};
    head_ = Wrap(head_ + 1);
    --count_;
  }
  void pop_back() {
    slots_[Wrap(head_ + count_ - 1)] = T{};
    --count_;
  }
  void clear() {
    while (!empty()) pop_back();
    head_ = 0;
  }

  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (size_t i = 0; i < count_; ++i) visit((*this)[i]);
  }

 private:
  size_t Wrap(size_t i) const { return i < slots_.size() ? i : i - slots_.size(); }
  // Doubles the ring and lays the elements out from its start.
  void Grow() {
    std::vector<T> bigger(slots_.empty() ? 8 : 2 * slots_.size());
    for (size_t i = 0; i < count_; ++i) bigger[i] = std::move(slots_[Wrap(head_ + i)]);
    slots_ = std::move(bigger);
    head_ = 0;
  }

  std::vector<T> slots_;
  size_t head_ = 0, count_ = 0;
};

}  // namespace engine
