#pragma once
// One class of the host app, bound on first use and kept; a class the host lacks is reported once
// with its own text, and calls to it are then skipped.

#include <cstdint>
#include <string>

namespace game {

class HostClass {
 public:
  HostClass(std::string name, std::string missingText) : name(std::move(name)), missingText(std::move(missingText)) {}

  // True when the current host has the class. Binding again only when the host itself changes.
  bool Bind();
  const std::string& Name() const { return name; }

 private:
  std::string name;
  std::string missingText;
  uint64_t boundTo = 0;  // the serial of the host the binding was made with
  bool bound = false;
};

}  // namespace game
