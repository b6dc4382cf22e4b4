/*
 * Turns each kind of wait into a condition stored in the coroutine's promise, where whoever
 * resumes the routine can test it. The free functions only build the awaiter; the condition is
 * recorded when the routine suspends.
 */
#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::await_resume() {
  // An exception from the awaited routine surfaces in the awaiting one; the exchange clears it, so
  // it is thrown once.
  if (handle_ && handle_.promise().exception) std::rethrow_exception(std::exchange(handle_.promise().exception, {}));
}

namespace detail {

bool WaitAwaiter::await_ready() const noexcept {
  // A null or finished operation continues at once; the other kinds always suspend.
  return kind == Routine::WaitKind::Operation && (!operation || operation->isDone());
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& p = h.promise();
  p.waitKind = kind;
  // Clears the pointer left by an earlier awaited routine.
  p.child = nullptr;
  switch (kind) {
    case Routine::WaitKind::Frame: p.waitFrame = Time::frameCount(); break;
    // The deadline is absolute: waiting 1.5 seconds at clock 12.0 stores 13.5.
    case Routine::WaitKind::Seconds: p.waitUntil = Time::timeAsDouble() + seconds; break;
    case Routine::WaitKind::Until: p.waitPredicate = predicate; break;
    case Routine::WaitKind::Operation: p.waitOperation = operation; break;
    default: break;
  }
}

}  // namespace detail

detail::WaitAwaiter NextFrame() { return {Routine::WaitKind::Frame}; }
detail::WaitAwaiter WaitForSeconds(double seconds) { return {Routine::WaitKind::Seconds, seconds}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {Routine::WaitKind::Until, 0, std::move(predicate)};
}
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
  return {Routine::WaitKind::Operation, 0, nullptr, std::move(operation)};
}

}  // namespace engine
