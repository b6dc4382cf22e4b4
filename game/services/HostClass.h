#pragma once
// One class of the host app, bound on first use and kept; a class the host lacks is reported once
// with its own text, and calls to it are then skipped.

#include <string>

namespace engine {
class Host;
}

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
  const engine::Host* boundTo = nullptr;
  bool bound = false;
};

}  // namespace game
