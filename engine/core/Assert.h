#pragma once
// Programmer-error checks whose handler tests can replace (the default logs and aborts).

#include <functional>
#include <string_view>

namespace engine {

using AssertHandler = std::function<void(std::string_view expression, std::string_view file, int line)>;

// Returns the previous handler so a test can restore it.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(std::string_view expression, std::string_view file, int line);

}  // namespace engine

#define THRONG_ASSERT(expr)                                         \
  do {                                                              \
    if (!(expr)) ::engine::AssertFailed(#expr, __FILE__, __LINE__); \
  } while (false)
