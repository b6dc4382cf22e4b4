#pragma once
// The level table: experience each player level needs, one row per level.

#include <optional>
#include <string_view>
#include <vector>

#include "game/data/BaseArchive.h"
#include "game/data/LevelValue.h"

namespace game {

class LevelConfig : public BaseArchive<LevelConfig> {
 public:
  std::vector<LevelValue> dataMaps;  // ids 1, 2, 3 ... for every level the player can reach

  static std::string_view ClassName() { return "LevelConfig"; }
  template <class Self, class Visitor>
  static void StoredFields(Self& self, Visitor& visit) {
    visit("dataMaps", self.dataMaps);
  }

  // The first row with this id; nothing (and a warning naming the id) when there is none.
  std::optional<LevelValue> GetValueById(int val) const;
  std::vector<LevelValue> GetAllValue() const { return dataMaps; }
};

}  // namespace game
