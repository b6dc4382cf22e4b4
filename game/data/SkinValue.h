#pragma once
// One row of the skin table: a skin, its unlock condition and the texts the shop shows for it.

#include <string>

namespace game {

struct SkinValue {
  int unlock = 0;        // a SkinUnlockType value
  int resid = 0;         // the skin's resource id; the key
  int use = 0;           // threshold of the unlock condition; for Gold the price in gold
  std::string describe;  // the unlock condition as the skin shop shows it
  std::string img;       // icon name, loaded from "SkinIcon/{img}"
  std::string tips;      // collect progress tip: {0} = pieces collected, {1} = use

  template <class Self, class Visitor>
  static void StoredFields(Self& self, Visitor& visit) {
    visit("unlock", self.unlock);
    visit("resid", self.resid);
    visit("use", self.use);
    visit("describe", self.describe);
    visit("img", self.img);
    visit("tips", self.tips);
  }
};

}  // namespace game
