/*
 * Carries host answers from other threads to scene objects through one locked queue. Post and
 * PostCall append under the lock; Deliver takes the whole queue in one swap and works through it
 * unlocked, sending text to Dispatch and running calls itself. Dispatch finds the object by name
 * and offers the answer to its components until one accepts it.
 */
#include "engine/host/HostAnswers.h"

#include <deque>
#include <mutex>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HostMessageTarget.h"

namespace engine {

namespace {

struct Answer {
  std::string objectName, method, text;
};
using Entry = std::variant<Answer, std::function<void()>>;

struct Queue {
  std::mutex lock;
  std::deque<Entry> entries;
};

Queue& Pending() {
  static Queue queue;
  return queue;
}

void Dispatch(const Answer& answer) {
  SceneObject* target = SceneObject::Find(answer.objectName);
  if (!target) {
    Log::Warning("host", "host answer " + answer.method + " for missing object " + answer.objectName + " dropped");
    return;
  }
  // The list is copied first because a receiver may add or remove components while it handles the
  // answer.
  std::vector<Handle<Component>> components;
  for (const auto& c : target->components()) components.emplace_back(c.get());
  for (const Handle<Component>& h : components) {
    auto* receiver = dynamic_cast<HostMessageTarget*>(h.get());
    if (receiver && receiver->ReceiveHostMessage(answer.method, answer.text)) return;
  }
  Log::Warning("host", "no method " + answer.method + " on " + answer.objectName + ": host answer dropped");
}

}  // namespace

void HostAnswers::Post(std::string objectName, std::string method, std::string text) {
  // Exactly 65536 bytes still pass; 65537 do not.
  if (text.size() > kMaxAnswerBytes) {
    Log::Warning("host", "host answer " + method + " of " + std::to_string(text.size()) + " bytes dropped");
    return;
  }
  Queue& q = Pending();
  std::lock_guard guard(q.lock);
  q.entries.emplace_back(Answer{std::move(objectName), std::move(method), std::move(text)});
}

void HostAnswers::PostCall(std::function<void()> call) {
  Queue& q = Pending();
  std::lock_guard guard(q.lock);
  q.entries.emplace_back(std::move(call));
}

void HostAnswers::Deliver() {
  Queue& q = Pending();
  {
    // Most frames bring nothing, and an empty deque still allocates its map.
    std::lock_guard guard(q.lock);
    if (q.entries.empty()) return;
  }
  std::deque<Entry> batch;
  {
    std::lock_guard guard(q.lock);
    // The lock covers just the swap: an answer or call may post again, and one thread must not
    // lock this mutex twice.
    batch.swap(q.entries);
  }
  for (const Entry& entry : batch) {
    if (const auto* answer = std::get_if<Answer>(&entry)) {
      Dispatch(*answer);
    } else if (const auto& call = std::get<std::function<void()>>(entry)) {
      // An empty function fails the test above; calling it would throw.
      call();
    }
  }
}

void HostAnswers::Clear() {
  Queue& q = Pending();
  std::lock_guard guard(q.lock);
  q.entries.clear();
}

}  // namespace engine
