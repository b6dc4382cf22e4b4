#include "engine/core/RoutineFrames.h"

#include <new>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Set once this thread's shelf is gone: routines still ending then (held by static state torn
// down after the thread's own objects) free their frames directly.
thread_local bool shelfClosed = false;

// Per thread, so no lock: a routine starts and ends on the thread that runs the frame loop.
class FrameShelf {
 public:
  FrameShelf() = default;
  FrameShelf(const FrameShelf&) = delete;
  FrameShelf& operator=(const FrameShelf&) = delete;
  ~FrameShelf() {
    shelfClosed = true;
    for (auto& [size, frames] : shelves_) {
      for (void* frame : frames) ::operator delete(frame);
    }
  }

  // A handful of routine kinds: a linear search beats a map here.
  std::vector<void*>& For(std::size_t size) {
    for (auto& [kept, frames] : shelves_) {
      if (kept == size) return frames;
    }
    return shelves_.emplace_back(size, std::vector<void*>{}).second;
  }

  std::size_t count() const {
    std::size_t n = 0;
    for (const auto& shelf : shelves_) n += shelf.second.size();
    return n;
  }

 private:
  std::vector<std::pair<std::size_t, std::vector<void*>>> shelves_;
};

FrameShelf& Shelf() {
  thread_local FrameShelf shelf;
  return shelf;
}

}  // namespace

void* RoutineFrames::Take(std::size_t size) {
  if (shelfClosed) return ::operator new(size);
  std::vector<void*>& frames = Shelf().For(size);
  if (frames.empty()) return ::operator new(size);
  void* frame = frames.back();
  frames.pop_back();
  return frame;
}

void RoutineFrames::Give(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  if (shelfClosed) {
    ::operator delete(frame);
    return;
  }
  try {
    Shelf().For(size).push_back(frame);
  } catch (...) {
    ::operator delete(frame);  // no room to keep it: freed as usual
  }
}

std::size_t RoutineFrames::keptCount() { return shelfClosed ? 0 : Shelf().count(); }

}  // namespace engine
