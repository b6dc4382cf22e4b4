#pragma once
// One row of the level table: how much experience a level needs to reach the next.

namespace game {

struct LevelValue {
  int id = 0;   // the player level, from 1
  int exp = 0;  // experience needed to go from this level to the next, > 0

  template <class Self, class Visitor>
  static void StoredFields(Self& self, Visitor& visit) {
    visit("id", self.id);
    visit("exp", self.exp);
  }
};

}  // namespace game
