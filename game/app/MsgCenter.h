#pragma once
// The game's publish-and-subscribe hub: synchronous, re-entrant, in registration order.

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/app/EventListenerDelegate.h"
#include "game/app/Singleton.h"

namespace game {

// Raised to the sender when a listener fails; the listener's own error is nested inside it.
class MsgDispatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MsgCenter : public Singleton<MsgCenter> {
 public:
  // Appends the listener unless an equal one is already registered for the type.
  void RegisterObserver(MsgType type, EventListenerDelegate listener);
  // Removes the first equal listener; nothing happens when there is none.
  void RemoveObserver(MsgType type, const EventListenerDelegate& listener);
  // Registers the listener when `listen`, removes it otherwise: the enable/disable pair of a component.
  void Observe(MsgType type, const EventListenerDelegate& listener, bool listen);
  // Delivers to the listeners registered when the dispatch begins, in order. A listener removed
  // during the dispatch before its turn is skipped; one added during it waits for the next message.
  // Throws MsgDispatchError when a listener fails; later listeners then get nothing.
  void SendMsg(MsgType type, const MsgArgs& argumentst = {});

  size_t ListenerCount(MsgType type) const;

 private:
  struct Entry {
    EventListenerDelegate listener;
    bool removed = false;
  };
  std::map<MsgType, std::vector<std::shared_ptr<Entry>>> notifications;
  // Listener snapshots, one per dispatch under way (a listener may send again); kept for reuse.
  std::deque<std::vector<std::shared_ptr<Entry>>> snapshots;  // a deque: a deeper one added keeps the rest in place
  size_t dispatchDepth = 0;
};

}  // namespace game
