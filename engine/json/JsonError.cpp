/*
 * A non-empty member path replaces the line and column in the text.
 */
#include "engine/json/JsonError.h"

namespace engine {

std::string JsonError::ToString() const {
  if (!member.empty()) return member + ": " + message;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

}  // namespace engine
