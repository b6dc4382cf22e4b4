/*
 * Moves handles to copies between a queue of free ones and a set of handed-out ones. Spawn, Lend
 * and Adopt add to the set and raise peakUsed; Recycle moves a copy back to the queue. Trim later
 * uses that peak to decide how many free copies stay.
 */
#include "game/app/SceneObjectPool.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

void SceneObjectPool::CreatePool(engine::SceneObject* templ, int count) {
  if (!templ) return;
  if (template_.id()) {
    engine::Log::Error(templ->name() + " has already been created!");
    return;
  }
  template_ = templ;
  for (int i = 0; i < count; ++i) BuildSceneObject();
}

engine::SceneObject* SceneObjectPool::BuildSceneObject() {
  engine::SceneObject* templ = template_.get();
  if (!templ) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(*templ);
  freePool.push_back(engine::Handle<engine::SceneObject>(copy));
  if (Builded) Builded(*copy);
  return copy;
}

engine::SceneObject* SceneObjectPool::TakeFree() {
  engine::SceneObject* obj = nullptr;
  while (!freePool.empty() && !obj) {
    obj = freePool.front().get();  // copies destroyed elsewhere are dropped on the way
    freePool.pop_front();
  }
  return obj;
}

// Nothing here removes the copy from the pool it came from, so it must already be out of that one,
// as TakeFree leaves it; otherwise both could hand it out.
void SceneObjectPool::Adopt(engine::SceneObject* obj) {
  if (!obj) return;
  spareUsed.Insert(usedPool, engine::Handle<engine::SceneObject>(obj));
  peakUsed = std::max(peakUsed, usedPool.size());
  if (Spawned) Spawned(*obj);
}

void SceneObjectPool::Lend(engine::SceneObject* obj) {
  if (!obj) return;
  spareUsed.Insert(usedPool, engine::Handle<engine::SceneObject>(obj));
  peakUsed = std::max(peakUsed, usedPool.size());
  if (Spawned) Spawned(*obj);
}

engine::SceneObject* SceneObjectPool::Spawn() {
  engine::SceneObject* obj = TakeFree();
  if (!obj) {
    if (!BuildSceneObject()) return nullptr;
    // TakeFree has just drained the queue, so the copy built above is taken back off the end at
    // once and is never left both free and used.
    obj = freePool.back().get();
    freePool.pop_back();
  }
  spareUsed.Insert(usedPool, engine::Handle<engine::SceneObject>(obj));
  peakUsed = std::max(peakUsed, usedPool.size());
  if (Spawned) Spawned(*obj);
  return obj;
}

bool SceneObjectPool::Recycle(engine::SceneObject* obj) {
  engine::Handle<engine::SceneObject> handle(obj);
  auto it = usedPool.find(handle);
  // Recycling the same copy twice fails here, since the first call took it out of the used set;
  // that keeps it from being queued twice.
  if (!obj || it == usedPool.end()) {
    engine::Log::Error((obj ? obj->name() : std::string("null")) + " not belong to pool!");
    return false;
  }
  // Both containers are updated before the callback, so Recycled sees the copy as free.
  spareUsed.Erase(usedPool, it);
  freePool.push_back(handle);
  if (Recycled) Recycled(*obj);
  return true;
}

void SceneObjectPool::Destroy(bool force) {
  if (force) {
    for (const auto& used : usedPool) engine::Destroy(used.get());
    usedPool.clear();
  }
  freePool.ForEach([](const engine::Handle<engine::SceneObject>& free) { engine::Destroy(free.get()); });
  freePool.clear();
}

void SceneObjectPool::Trim(size_t margin) {
  // A pool nobody drew from since the last trim keeps nothing: its skin may not come back.
  const size_t wanted = peakUsed == 0 ? 0 : peakUsed + margin;
  // Copies still out count towards the total wanted: with a peak of 10, a margin of 2 and 4 in
  // use, 12 - 4 = 8 free ones stay.
  const size_t keep = wanted > usedPool.size() ? wanted - usedPool.size() : 0;
  while (freePool.size() > keep) {
    engine::Destroy(freePool.back().get());
    freePool.pop_back();
  }
  // The next peak starts from what is out now, not from zero, so it is never below current use.
  peakUsed = usedPool.size();
}

// Unlike Recycle, an unknown object is ignored silently, and no callback runs.
void SceneObjectPool::Destroy(engine::SceneObject* obj, bool) {
  auto it = usedPool.find(engine::Handle<engine::SceneObject>(obj));
  if (it == usedPool.end()) return;
  spareUsed.Erase(usedPool, it);
  engine::Destroy(obj);
}

}  // namespace game
