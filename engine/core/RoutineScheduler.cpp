// The routine and delayed-call parts of Runtime.
#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Time.h"

namespace engine {

using detail::RoutineEntry;
using detail::State;

namespace {

// Follows child links from the root down to the routine that is really waiting. Only that
// innermost one is tested and resumed; its callers stay suspended.
Routine::promise_type* Leaf(Routine::promise_type* p) {
  while (p->waitKind == Routine::WaitKind::Child && p->child) p = p->child;
  return p;
}

bool Ready(Routine::promise_type& p) {
  switch (p.waitKind) {
    case Routine::WaitKind::Ready: return true;
    // Strictly greater: with waitFrame 10 the routine stays put during frame 10 and goes on in
    // frame 11.
    case Routine::WaitKind::Frame: return Time::frameCount() > p.waitFrame;
    // waitUntil is a point in time, not a remaining span. With waitUntil 2.0 and frames at 1.99
    // and 2.02, the second one resumes the routine.
    case Routine::WaitKind::Seconds: return Time::timeAsDouble() >= p.waitUntil;
    case Routine::WaitKind::Until: return !p.waitPredicate || p.waitPredicate();
    case Routine::WaitKind::Operation: return !p.waitOperation || p.waitOperation->isDone();
    case Routine::WaitKind::Child: return false;
  }
  return true;
}

// Resumes the innermost routine; false once the whole routine has ended (or failed).
bool Resume(RoutineEntry& entry, Routine::promise_type* leaf) {
  // The old wait is cleared before resuming, because the body sets its next wait while it runs;
  // clearing afterwards would wipe that one out.
  leaf->waitKind = Routine::WaitKind::Ready;
  leaf->waitPredicate = nullptr;
  leaf->waitOperation.reset();
  // While this is set, StopRoutine and StopRoutines only leave a request, since destroying a
  // coroutine that is still executing is undefined behaviour.
  entry.running = true;
  Routine::Handle::from_promise(*leaf).resume();
  entry.running = false;
  if (!entry.root.done()) return true;
  // A failure is logged and not passed on, so the other routines and the rest of the frame still
  // run.
  if (auto error = entry.root.promise().exception) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Error("core", std::string("routine failed: ") + e.what());
    } catch (...) {
      Log::Error("core", "routine failed");
    }
  }
  return false;
}

// An empty root marks an entry as ended. The entry itself stays in the list until RunRoutines
// sweeps it out, so a stop made from inside a routine does not shift the indices of that walk.
void Finish(RoutineEntry& entry) {
  if (entry.root) entry.root.destroy();
  entry.root = {};
}

}  // namespace

// Returns 0 when nothing was started; real ids count up from 1. A routine that ends during its
// first run still gets its id back, and stopping that id later does nothing.
RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
  auto& s = State();
  if (!routine.valid()) return 0;
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("core", "Coroutine couldn't be started because " + owner.gameObject().name() + " is inactive");
    return 0;
  }
  std::unique_ptr<RoutineEntry> entry;
  if (s.spareRoutines.empty()) {
    entry = std::make_unique<RoutineEntry>();
  } else {
    entry = std::move(s.spareRoutines.back());
    s.spareRoutines.pop_back();
    *entry = RoutineEntry{};
  }
  entry->id = s.nextRoutineId++;
  entry->owner = Handle<Component>(&owner);
  entry->root = routine.Detach();
  // The entry is listed before its body runs, so the body can already be stopped by owner. The
  // pointer survives nested starts that grow the vector, as each entry has its own allocation.
  RoutineEntry* raw = entry.get();
  s.routines.push_back(std::move(entry));
  // Like any routine start, the body runs at once up to its first wait.
  bool alive = Resume(*raw, &raw->root.promise());
  if (!alive || raw->stopRequested) Finish(*raw);
  return raw->id;
}

void Runtime::StopRoutine(Component& owner, RoutineId id) {
  for (auto& entry : State().routines) {
    if (entry->id != id || entry->owner.get() != &owner || !entry->root) continue;
    if (entry->running) {
      entry->stopRequested = true;
    } else {
      Finish(*entry);
    }
  }
}

void Runtime::StopRoutines(Component& owner) {
  for (auto& entry : State().routines) {
    if (entry->owner.id() != owner.id() || !entry->root) continue;
    if (entry->running) {
      entry->stopRequested = true;
    } else {
      Finish(*entry);
    }
  }
}

void Runtime::AddInvoke(Component& owner, std::string name, float delay, std::function<void()> call) {
  // Stored as an absolute time: asked for at 3.0 with a delay of 0.5, it runs in the first pass at
  // or after 3.5.
  State().invokes.push_back(
      {Handle<Component>(&owner), std::move(name), Time::timeAsDouble() + delay, std::move(call)});
}

void Runtime::CancelInvokes(Component& owner, const std::string* name) {
  std::erase_if(State().invokes, [&](const detail::InvokeEntry& e) {
    return e.owner.id() == owner.id() && (name == nullptr || e.name == *name);
  });
}

bool Runtime::HasInvoke(const Component& owner, std::string_view name) {
  return std::any_of(State().invokes.begin(), State().invokes.end(),
                     [&](const detail::InvokeEntry& e) { return e.owner.id() == owner.id() && e.name == name; });
}

void Runtime::RunRoutines() {
  auto& s = State();
  // Routines started during this pass land beyond the count. They have already run to their first
  // wait and are looked at again next frame.
  const size_t count = s.routines.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry* entry = s.routines[i].get();
    if (!entry->root) continue;
    if (!entry->owner) {
      Finish(*entry);
      continue;
    }
    Routine::promise_type* leaf = Leaf(&entry->root.promise());
    if (!Ready(*leaf)) continue;
    bool alive = Resume(*entry, leaf);
    if (!alive || entry->stopRequested) Finish(*entry);
  }
  // Ended entries are kept for the next start; the rest keep their order.
  size_t kept = 0;
  // With A, ended B and C, A stays in slot 0, B goes to the spares and C moves to slot 1, leaving
  // a size of 2.
  for (size_t i = 0; i < s.routines.size(); ++i) {
    if (!s.routines[i]->root) {
      s.spareRoutines.push_back(std::move(s.routines[i]));
    } else if (kept != i) {
      s.routines[kept++] = std::move(s.routines[i]);
    } else {
      ++kept;
    }
  }
  s.routines.resize(kept);

  // Delayed calls due this frame, in the order they were asked for; a call may ask for more.
  double now = Time::timeAsDouble();
  // Borrows last frame's buffer for its capacity; it is handed back empty at the end.
  std::vector<detail::InvokeEntry> due = std::move(s.dueInvokes);
  due.clear();
  // Due entries are moved out first and called afterwards, so a call may add or cancel others
  // without changing a vector that is being walked. One added with no delay waits for the next
  // frame.
  std::erase_if(s.invokes, [&](detail::InvokeEntry& e) {
    if (!e.owner) return true;
    if (e.at > now) return false;
    due.push_back(std::move(e));
    return true;
  });
  for (auto& e : due) {
    // Checked again because an earlier call in this loop may have destroyed the owner.
    if (e.owner) e.call();
  }
  due.clear();
  s.dueInvokes = std::move(due);
}

}  // namespace engine
