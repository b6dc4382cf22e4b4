#pragma once
// One sector of the lucky wheel as its template text says it ("type#amount#picture", and an
// optional fourth field, its weight), with the weighted draw and the odds the wheel shows.

#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace game {

struct WheelSector {
  static constexpr const char* gold = "金币";
  static constexpr const char* speed = "加速";
  static constexpr const char* magnet = "磁力";

  std::string type;
  std::string amount;  // as written: the sector's label
  int picture = -1;    // index into the wheel's pictures; -1 when the field does not read as an int
  int weight = 1;      // relative chance of stopping here, >= 0; 1 when not written

  // The prize as the player reads it ("Speed boost"); empty for a type that credits nothing.
  std::string Name() const;

  static WheelSector Parse(const std::string& text);
  // The fields of a "#"-separated text, empty ones included.
  static std::vector<std::string> Split(const std::string& text);
  // A whole decimal int, or `fallback` (anything else, trailing text included).
  static int ParseInt(const std::string& text, int fallback);

  // The sector the wheel stops at: each with its weight's share; uniform when no weight is
  // positive. `count` limits the draw to the first sectors (the wheel's sector count).
  static int Draw(const std::vector<WheelSector>& sectors, int count, engine::Rng& rng);
  // Each sector's chance in percent, as Draw gives it.
  static std::vector<float> Odds(const std::vector<WheelSector>& sectors, int count);
};

}  // namespace game
