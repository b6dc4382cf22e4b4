#pragma once
// Robot names: distinct draws from a fixed list in which a few names appear twice (and so come up
// twice as often).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/SingleInstance.h"

namespace game {

class RandomName : public SingleInstance<RandomName> {
 public:
  static const std::array<std::string_view, 103> allName;

  // `num` distinct names in the order drawn. The list holds 98 distinct names: asking for more
  // gives those 98 (and logs an error) instead of drawing forever.
  std::vector<std::string> GetRandomName(int num);
};

}  // namespace game
