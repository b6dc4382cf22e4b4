#pragma once
// The skin table: every skin, in the order the shop shows them and the unlock pass walks them.

#include <optional>
#include <string_view>
#include <vector>

#include "game/data/BaseArchive.h"
#include "game/data/SkinValue.h"

namespace game {

class SkinConfig : public BaseArchive<SkinConfig> {
 public:
  std::vector<SkinValue> dataMaps;

  static std::string_view ClassName() { return "SkinConfig"; }
  template <class Self, class Visitor>
  static void StoredFields(Self& self, Visitor& visit) {
    visit("dataMaps", self.dataMaps);
  }

  // The first row with this resource id; nothing (and a warning naming the id) when there is none.
  std::optional<SkinValue> GetValueByResId(int val) const;
  std::vector<SkinValue> GetAllValue() const { return dataMaps; }
};

}  // namespace game
