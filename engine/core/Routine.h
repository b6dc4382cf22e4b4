#pragma once
// Timed routines as C++20 coroutines: `co_await NextFrame()`, `co_await WaitForSeconds(s)`,
// `co_await WaitUntil(pred)`, `co_await someAsyncOperation`, `co_await OtherRoutine()`.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace engine {

class AsyncOperation;

using RoutineId = uint64_t;

class Routine {
 public:
  enum class WaitKind { Ready, Frame, Seconds, Until, Operation, Child };

  struct promise_type {
    WaitKind waitKind = WaitKind::Ready;
    int waitFrame = 0;     // resume in a frame after this one
    double waitUntil = 0;  // resume once the game clock reaches this
    std::function<bool()> waitPredicate;
    std::shared_ptr<AsyncOperation> waitOperation;
    promise_type* child = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    // Frames are reused: a routine started every time a body wakes then allocates nothing.
    static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Give(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Release(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it as a part of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle_.promise().continuation = parent;
    parent.promise().waitKind = WaitKind::Child;
    parent.promise().child = &handle_.promise();
    return handle_;
  }
  void await_resume();

  // For the scheduler: takes ownership of the coroutine frame.
  Handle Detach() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  Routine::WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate = {};
  std::shared_ptr<AsyncOperation> operation = {};

  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame.
detail::WaitAwaiter NextFrame();
// Resumes in the first frame whose game clock is at least `seconds` later.
detail::WaitAwaiter WaitForSeconds(double seconds);
// Resumes in the first frame (checked once per frame) in which `predicate` is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Resumes once the operation is done.
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

// A routine that yields values and is stepped by its caller, not by the engine
// (for example one that builds a list of things and says at each step whether it went well).
template <class T>
class Generator {
 public:
  struct promise_type {
    std::optional<T> current;
    std::exception_ptr exception;
    Generator get_return_object() { return Generator(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(T value) {
      current = std::move(value);
      return {};
    }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Generator() = default;
  Generator(Generator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Generator& operator=(Generator&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Generator() {
    if (handle_) handle_.destroy();
  }

  // Runs to the next yield; false when the routine has ended.
  bool MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (handle_.promise().exception) std::rethrow_exception(std::exchange(handle_.promise().exception, {}));
    return !handle_.done();
  }
  const T& Current() const { return *handle_.promise().current; }

 private:
  explicit Generator(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
