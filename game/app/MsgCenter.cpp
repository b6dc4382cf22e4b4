/*
 * Keeps a list of shared entries per message type and delivers each message from a snapshot of
 * that list, so listeners may register, remove or send while a dispatch runs. Nested sends use one
 * snapshot per depth, and the removed flag on an entry tells running dispatches to skip it.
 */
#include "game/app/MsgCenter.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace game {

void MsgCenter::RegisterObserver(MsgType type, EventListenerDelegate listener) {
  if (!listener) {
    engine::Log::Error("registerObserver: listener不能为空");
    return;
  }
  auto& list = notifications[type];
  bool present = std::any_of(list.begin(), list.end(), [&](const auto& e) { return e->listener == listener; });
  // Registering always makes a new entry, so a listener removed and added again during a dispatch
  // is still skipped there through its old, flagged entry.
  if (!present) list.push_back(std::make_shared<Entry>(Entry{std::move(listener)}));
}

void MsgCenter::Observe(MsgType type, const EventListenerDelegate& listener, bool listen) {
  if (listen) {
    RegisterObserver(type, listener);
  } else {
    RemoveObserver(type, listener);
  }
}

void MsgCenter::RemoveObserver(MsgType type, const EventListenerDelegate& listener) {
  if (!listener) {
    engine::Log::Error("removeObserver: listener不能为空");
    return;
  }
  auto found = notifications.find(type);
  if (found == notifications.end()) return;
  auto& list = found->second;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->listener == listener; });
  if (it == list.end()) return;
  (*it)->removed = true;
  // Erasing affects only later sends; a running snapshot still holds the entry, hence the flag set
  // first.
  list.erase(it);
}

void MsgCenter::SendMsg(MsgType type, const MsgArgs& argumentst) {
  auto found = notifications.find(type);
  if (found == notifications.end()) return;
  // The snapshot keeps each entry alive; the removed flag tells whether it left before its turn.
  if (snapshots.size() == dispatchDepth) snapshots.emplace_back();
  // The outermost send uses slot 0 and a send made by one of its listeners slot 1, so neither
  // overwrites the other's list.
  std::vector<std::shared_ptr<Entry>>& snapshot = snapshots[dispatchDepth];
  snapshot.assign(found->second.begin(), found->second.end());
  // Restores the depth on a throw as well as on a normal return. Clearing releases the entries but
  // keeps the capacity for the next send.
  struct Depth {
    MsgCenter& center;
    std::vector<std::shared_ptr<Entry>>& snapshot;
    ~Depth() {
      snapshot.clear();
      --center.dispatchDepth;
    }
  } depth{*this, snapshot};
  ++dispatchDepth;
  for (size_t i = 0; i < snapshot.size(); ++i) {
    const Entry& entry = *snapshot[i];
    if (entry.removed) continue;
    try {
      entry.listener(type, argumentst);
    } catch (const std::exception& e) {
      // A failure inside a nested send is wrapped again at each outer level, so the chain shows
      // the path of messages.
      std::throw_with_nested(MsgDispatchError("Error dispatching event" + std::string(MsgTypeName(type)) + ": " +
                                              e.what() + " " + "(listener " + std::to_string(i) + ")"));
    } catch (...) {
      std::throw_with_nested(MsgDispatchError("Error dispatching event" + std::string(MsgTypeName(type)) +
                                              ": unknown error (listener " + std::to_string(i) + ")"));
    }
  }
}

size_t MsgCenter::ListenerCount(MsgType type) const {
  auto found = notifications.find(type);
  return found == notifications.end() ? 0 : found->second.size();
}

}  // namespace game
