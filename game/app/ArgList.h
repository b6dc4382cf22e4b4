#pragma once
// The loosely typed argument lists that messages, panels and body requests pass along.

#include <any>
#include <cstddef>
#include <string>
#include <vector>

namespace game {

using ArgList = std::vector<std::any>;

// Entry `index` when it is there and holds a T; nullptr otherwise, so a wrong payload is refused
// instead of thrown.
template <class T>
const T* ArgAt(const ArgList& args, size_t index) {
  return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

// The value as a player would read it: text as it is, numbers in decimal, bools as "True"/"False";
// an empty or unknown value gives "".
std::string ArgText(const std::any& value);

}  // namespace game
