#pragma once
// The crowd layers: 20 neutral people, 21 the local player's crowd, 22 and up the robots'.

#include <cstdint>
#include <string>

namespace game {

enum class RoleGroup : int32_t {
  Player0 = 20,
  Player1 = 21,
  Player2 = 22,
  Player3 = 23,
  Player4 = 24,
  Player5 = 25,
  Player6 = 26,
  Player7 = 27,
  Player8 = 28,
  Player9 = 29,
  Player10 = 30,
};

// "Player2" for layer 22; the number for layers outside the group.
inline std::string RoleGroupName(int layer) {
  if (layer >= 20 && layer <= 30) return "Player" + std::to_string(layer - 20);
  return std::to_string(layer);
}

}  // namespace game
