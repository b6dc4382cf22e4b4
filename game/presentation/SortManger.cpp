/*
 * Objects add and remove themselves, and the first sort request of a frame orders the list by
 * world height and tells each object its index. The list stays sorted between frames, apart from
 * newcomers at its end.
 */
#include "game/presentation/SortManger.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/presentation/ObjectSort.h"

namespace game {

void SortManger::Add(ObjectSort* obj) {
  if (!obj) return;
  engine::Handle<ObjectSort> handle(obj);
  if (std::find(stageObjectList.begin(), stageObjectList.end(), handle) != stageObjectList.end()) return;
  stageObjectList.push_back(handle);
}

void SortManger::Remove(ObjectSort* obj) {
  if (!obj) return;
  std::erase(stageObjectList, engine::Handle<ObjectSort>(obj));
}

int SortManger::Compare(const ObjectSort& a, const ObjectSort& b) {
  float ya = a.transform().position().y;
  float yb = b.transform().position().y;
  if (ya > yb) return 1;
  if (ya < yb) return -1;
  return 0;
}

void SortManger::SortObjects() {
  int frame = engine::Time::frameCount();
  if (lastFrame == frame) return;
  lastFrame = frame;
  // Must come before the sort, whose comparison dereferences both handles without checking them.
  std::erase_if(stageObjectList, [](const engine::Handle<ObjectSort>& h) { return !h; });
  std::sort(
      stageObjectList.begin(), stageObjectList.end(),
      [](const engine::Handle<ObjectSort>& a, const engine::Handle<ObjectSort>& b) { return Compare(*a, *b) < 0; });
  // Heights 2.0, 0.5 and 1.0 receive orders 2, 0 and 1.
  for (size_t i = 0; i < stageObjectList.size(); ++i) stageObjectList[i]->OnSort(static_cast<int>(i));
}

void SortManger::ResetForTests() {
  stageObjectList.clear();
  lastFrame = -1;
}

}  // namespace game
