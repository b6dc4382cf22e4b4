/*
 * Keeps handlers in subscription order and calls them from a snapshot, so a handler may subscribe
 * or unsubscribe during Invoke.
 */
#include "game/data/SimpleEvent.h"

#include <algorithm>

namespace game {

void SimpleEvent::Subscribe(const void* owner, std::function<void()> handler) {
  Unsubscribe(owner);
  if (handler) handlers.push_back(std::make_shared<Entry>(Entry{owner, std::move(handler)}));
}

void SimpleEvent::Unsubscribe(const void* owner) {
  std::erase_if(handlers, [owner](const std::shared_ptr<Entry>& e) {
    if (e->owner != owner) return false;
    // A running Invoke shares this entry through its snapshot and skips it once marked.
    e->removed = true;
    return true;
  });
}

void SimpleEvent::Invoke() {
  std::vector<std::shared_ptr<Entry>> snapshot = handlers;
  for (const std::shared_ptr<Entry>& entry : snapshot) {
    if (!entry->removed) entry->handler();
  }
}

}  // namespace game
