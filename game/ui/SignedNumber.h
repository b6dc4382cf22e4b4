#pragma once
// Numbers the panels show after a sign ("#4", "+20").

#include <string>

namespace game {

// Appended rather than inserted in front, which some compilers warn about for string literals.
inline std::string Prefixed(const char* sign, int number) {
  std::string text(sign);
  text += std::to_string(number);
  return text;
}

}  // namespace game
