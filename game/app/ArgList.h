#pragma once
// The loosely typed argument lists that messages, panels and body requests pass along.

#include <any>
#include <vector>

namespace game {

using ArgList = std::vector<std::any>;

}  // namespace game
