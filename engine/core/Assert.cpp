/*
 * Sends failed checks to a replaceable handler, or logs and aborts when none is set.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
AssertHandler& Handler() {
  static AssertHandler handler;
  return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  // Moving out leaves the stored handler unspecified, so the next line must assign it.
  AssertHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

void AssertFailed(std::string_view expression, std::string_view file, int line) {
  if (Handler()) {
    // If the handler returns, execution continues past the failed check.
    Handler()(expression, file, line);
    return;
  }
  Log::Error("core",
             "assertion failed: " + std::string(expression) + " at " + std::string(file) + ":" + std::to_string(line));
  std::abort();
}

}  // namespace engine
