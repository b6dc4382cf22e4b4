#pragma once
// Refills a scratch buffer that is used again every frame, without allocating once it is big enough.

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {

// `assign`, and `resize` after a shrink, reallocate to exactly the size asked, so a buffer whose
// need creeps up by one each frame allocated each frame. The capacity here at least doubles.
template <class T>
void GrowFor(std::vector<T>& buffer, size_t count) {
  if (count > buffer.capacity()) buffer.reserve(std::max(count, 2 * buffer.capacity()));
}

template <class T>
void Refill(std::vector<T>& buffer, size_t count, const T& value) {
  GrowFor(buffer, count);
  buffer.assign(count, value);
}

template <class T, class Iterator>
void RefillFrom(std::vector<T>& buffer, Iterator first, Iterator last) {
  GrowFor(buffer, static_cast<size_t>(std::distance(first, last)));
  buffer.assign(first, last);
}

}  // namespace engine
