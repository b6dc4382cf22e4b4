#pragma once
// An event without arguments; each subscriber is known by its owner, so it can take itself off.

#include <functional>
#include <memory>
#include <vector>

namespace game {

class SimpleEvent {
 public:
  // One handler per owner: subscribing again replaces the owner's handler.
  void Subscribe(const void* owner, std::function<void()> handler);
  void Unsubscribe(const void* owner);
  // Calls the handlers subscribed when it starts, in order; one taken off meanwhile is skipped.
  void Invoke();
  bool HasSubscribers() const { return !handlers.empty(); }

 private:
  struct Entry {
    const void* owner;
    std::function<void()> handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> handlers;
};

}  // namespace game
