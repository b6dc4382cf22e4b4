/*
 * Registration finds or creates the cell of an event's name and appends the callback to its once
 * or general list; an incoming event then runs the matching cells. No method here deletes a cell,
 * so one emptied by removal is reused when its name is registered again.
 */
#include "game/presentation/AnimatorEventManager.h"

#include <algorithm>

namespace game {

EventCell* AnimatorEventManager::FindeEventCell(std::string_view eventName) {
  auto it = std::find_if(eventList.begin(), eventList.end(),
                         [&](const EventCell& cell) { return cell.eventName == eventName; });
  return it == eventList.end() ? nullptr : &*it;
}

// The reference points into the vector, so callers use it at once, before another push_back can
// move the cells.
EventCell& AnimatorEventManager::CellFor(const std::string& eventName) {
  if (EventCell* cell = FindeEventCell(eventName)) return *cell;
  eventList.push_back({eventName, {}, {}});
  return eventList.back();
}

void AnimatorEventManager::AddGeneralEvent(const std::string& eventName, AnimationCallback callback) {
  if (eventName.empty()) return;
  CellFor(eventName).generalEvent.push_back(std::move(callback));
}

void AnimatorEventManager::AddOnceEvent(const std::string& eventName, AnimationCallback callback) {
  if (eventName.empty()) return;
  CellFor(eventName).onceEvent.push_back(std::move(callback));
}

void AnimatorEventManager::RemoveEvent(const std::string& eventName, const AnimationCallback& callback) {
  EventCell* cell = FindeEventCell(eventName);
  if (!cell) return;
  // Matching is by pointer, so one call takes out every registration of this callback under the
  // name, duplicates included.
  std::erase(cell->onceEvent, callback);
  std::erase(cell->generalEvent, callback);
}

void AnimatorEventManager::AnimationStringEvent(const std::string& name) {
  if (!enabled()) return;
  // By index: a callback may add cells (the list may move), and a cell added now hears the next event.
  const size_t count = eventList.size();
  // The second bound stops the loop if a callback shortens the list.
  for (size_t i = 0; i < count && i < eventList.size(); ++i) {
    if (eventList[i].IsEventMatch(name)) eventList[i].OnEvent();
  }
}

}  // namespace game
