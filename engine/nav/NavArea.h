#pragma once
// Area codes of the navigation mesh and the masks that select them.

namespace engine {

// An area code names a kind of walkable ground (street, pavement, park ...). Codes are 1..15;
// 0 marks ground nobody may walk on. A mask has bit c set for every area code c it admits.
struct NavArea {
  static constexpr int kNotWalkable = 0;
  static constexpr int kMaxCode = 15;
  static constexpr int kAllAreas = -1;

  static constexpr bool IsWalkableCode(int code) { return code > kNotWalkable && code <= kMaxCode; }
  static constexpr int Bit(int code) { return 1 << code; }
};

}  // namespace engine
