#pragma once
// The typed values the game hands to host classes: Java's boolean, int, long, float, String, long[] and objects.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An object the host made for the game (a parameter bundle); 0 is no object. The class name is
// the host's own (dotted, "android.os.Bundle") and fixes how the object is passed on.
struct HostObject {
  int id = 0;
  std::string className;
  explicit operator bool() const { return id != 0; }
  bool operator==(const HostObject&) const = default;
};

using HostArg = std::variant<bool, int32_t, int64_t, float, std::string, std::vector<int64_t>, HostObject>;
using HostArgs = std::vector<HostArg>;

// "Throng", 3, true, [10, 20] ... as a reader would write them; logs and recording hosts use it.
std::string HostArgText(const HostArg& arg);
std::string HostArgsText(const HostArgs& args);

}  // namespace engine
