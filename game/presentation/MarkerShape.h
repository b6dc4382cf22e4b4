#pragma once
// The shape drawn over a competitor's leader in colour-blind mode, one per spawn slot, so crowds are
// told apart without their colours (stored as an int: the templates are listed in this order).

#include <cstdint>
#include <string_view>

namespace game {

enum class MarkerShape : int32_t { Circle, Triangle, Square, Diamond, Star, Cross, Heart, Ring, Hexagon };

inline constexpr int kMarkerShapeCount = 9;

// The player (slot -1) wears the circle, robots 0.. the following shapes; a tenth competitor would
// share the player's.
constexpr MarkerShape MarkerShapeFor(int slot) {
  int index = (slot + 1) % kMarkerShapeCount;
  return static_cast<MarkerShape>(index < 0 ? index + kMarkerShapeCount : index);
}

// The same shape as a picture of the interface ("UI/marker_star"), for badges and other flat places.
constexpr std::string_view MarkerSprite(MarkerShape shape) {
  constexpr std::string_view sprites[kMarkerShapeCount] = {
      "UI/marker_circle", "UI/marker_triangle", "UI/marker_square", "UI/marker_diamond", "UI/marker_star",
      "UI/marker_cross",  "UI/marker_heart",    "UI/marker_ring",   "UI/marker_hexagon"};
  auto index = static_cast<int>(shape);
  return index >= 0 && index < kMarkerShapeCount ? sprites[index] : std::string_view{};
}

}  // namespace game
