#pragma once
// Gives every registered ObjectSort its rank by world height as its draw order, once per frame.

#include <vector>

#include "engine/core/Handle.h"
#include "game/app/Singleton.h"

namespace game {

class ObjectSort;

class SortManger : public Singleton<SortManger> {
 public:
  // Registers once; empty or already registered objects are ignored.
  void Add(ObjectSort* obj);
  void Remove(ObjectSort* obj);
  // Lowest object first gets order 0; only the first call of a frame sorts.
  void SortObjects();
  // 1 when a is higher than b, -1 when lower, 0 at equal height.
  static int Compare(const ObjectSort& a, const ObjectSort& b);

  // Tests build several worlds in one process, each restarting the frame count at 1.
  void ResetForTests();

 private:
  // Handles, so an object destroyed without being removed drops out instead of dangling.
  std::vector<engine::Handle<ObjectSort>> stageObjectList;
  int lastFrame = -1;  // frame number of the last sort
};

}  // namespace game
