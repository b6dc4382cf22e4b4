#pragma once
// The host's text answers: queued from any thread, delivered between frames on the main thread to
// the named scene object's method.

#include <functional>
#include <string>

namespace engine {

class HostAnswers {
 public:
  // Anything longer is not an answer any host sends; it is dropped before it is queued.
  static constexpr size_t kMaxAnswerBytes = 64 * 1024;

  // Thread-safe. Answers keep their order.
  static void Post(std::string objectName, std::string method, std::string text);
  // Thread-safe: runs `call` on the main thread at the next delivery, in order with the answers.
  static void PostCall(std::function<void()> call);

  // Main thread: hands every queued answer to the first active object with its name; the object's
  // components that take host messages are asked in order until one takes it. An answer nobody
  // takes is logged and dropped. Answers posted during delivery wait for the next frame.
  static void Deliver();
  // Forgets everything queued (tests, and the world's end).
  static void Clear();
};

}  // namespace engine
