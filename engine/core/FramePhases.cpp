/*
 * Keeps one process-wide table of named time totals. Slot hands out indexes under a mutex; Add and
 * TakeMs then work on an index with atomics alone. An index stays valid for the run, since no slot
 * is freed or renamed.
 */
#include "engine/core/FramePhases.h"

#include <array>
#include <mutex>

namespace engine {

namespace {
struct Phases {
  std::mutex naming;
  std::array<std::string, FramePhases::kMaxPhases> names;
  std::array<bool, FramePhases::kMaxPhases> beside{};
  std::atomic<int> count{0};
  std::array<std::atomic<int64_t>, FramePhases::kMaxPhases> spentNs{};
};
Phases& ThePhases() {
  static Phases phases;
  return phases;
}
}  // namespace

int FramePhases::Slot(const std::string& name, bool besideTheStep) {
  Phases& p = ThePhases();
  std::lock_guard lock(p.naming);
  int n = p.count.load();
  for (int i = 0; i < n; ++i) {
    // A known name keeps the flag it was first registered with.
    if (p.names[static_cast<size_t>(i)] == name) return i;
  }
  if (n == kMaxPhases) return kMaxPhases - 1;
  p.names[static_cast<size_t>(n)] = name;
  p.beside[static_cast<size_t>(n)] = besideTheStep;
  // Stored last, so a reader that sees the new count finds name and flag written.
  p.count.store(n + 1);
  return n;
}

int FramePhases::count() { return ThePhases().count.load(); }

const std::string& FramePhases::Name(int slot) { return ThePhases().names[static_cast<size_t>(slot)]; }

bool FramePhases::BesideTheStep(int slot) { return ThePhases().beside[static_cast<size_t>(slot)]; }

void FramePhases::Add(int slot, std::chrono::nanoseconds spent) {
  ThePhases().spentNs[static_cast<size_t>(slot)].fetch_add(spent.count(), std::memory_order_relaxed);
}

double FramePhases::TakeMs(int slot) {
  // Reading and zeroing in one step loses no time added concurrently; 2,500,000 ns gives 2.5.
  int64_t ns = ThePhases().spentNs[static_cast<size_t>(slot)].exchange(0, std::memory_order_relaxed);
  return static_cast<double>(ns) / 1e6;
}

}  // namespace engine
