#pragma once
// A pool of copies of one template object; the scene owns the copies, the pool only hands them round.

#include <functional>
#include <unordered_set>

#include "engine/core/Handle.h"
#include "engine/core/RingQueue.h"
#include "engine/core/SceneObject.h"
#include "game/app/NodeStock.h"

namespace game {

class SceneObjectPool {
 public:
  using Callback = std::function<void(engine::SceneObject&)>;

  Callback Spawned;   // each copy handed out by Spawn
  Callback Recycled;  // each copy taken back by Recycle
  Callback Builded;   // each new copy made from the template

  // Sets the template (once) and builds `count` copies up front.
  void CreatePool(engine::SceneObject* templ, int count);
  // The oldest free copy still alive, or a new one.
  engine::SceneObject* Spawn();
  // The oldest free copy still alive, taken out of this pool without building one; nullptr when none.
  engine::SceneObject* TakeFree();
  // Hands out a copy built ahead of need elsewhere, just as Spawn hands out one it had to build.
  void Lend(engine::SceneObject* obj);
  // Counts a copy taken from another pool (and made to look like this pool's) as handed out here.
  void Adopt(engine::SceneObject* obj);
  // False (and an error logged) when the object is not one this pool handed out.
  bool Recycle(engine::SceneObject* obj);
  // Destroys the free copies, and with `force` the handed-out ones too. The template stays.
  void Destroy(bool force);
  // Destroys one handed-out copy and forgets it (`force` has no effect).
  void Destroy(engine::SceneObject* obj, bool force);

  // Destroys free copies beyond what the busiest moment since the last trim needed plus `margin`,
  // so a pool keeps what the next round is likely to ask for and no more (nothing when unused).
  void Trim(size_t margin);

  // Readies the bookkeeping of `count` more copies handed out at once, across every pool.
  static void ReserveLending(size_t count) { spareUsed.Reserve(count); }

  size_t freeCount() const { return freePool.size(); }
  size_t usedCount() const { return usedPool.size(); }
  engine::SceneObject* templateObject() const { return template_.get(); }

 private:
  engine::SceneObject* BuildSceneObject();

  engine::RingQueue<engine::Handle<engine::SceneObject>> freePool;
  using UsedSet = std::unordered_set<engine::Handle<engine::SceneObject>>;
  UsedSet usedPool;
  // Shared by every pool: bodies are handed out and taken back every frame, and move between pools.
  static inline NodeStock<UsedSet> spareUsed;
  engine::Handle<engine::SceneObject> template_;
  size_t peakUsed = 0;  // most copies handed out at once since the last trim
};

}  // namespace game
