#pragma once
// A uniform grid over a snapshot's possible second partners, so the greedy pairing looks only at
// nearby bodies; rebuilt per batch into buffers that are reused.

#include <cstdint>
#include <vector>

#include "game/crowd/Info.h"

namespace game {

class ContactGrid {
 public:
  // Buckets the bodies that can be a second partner (cooldown ended strictly before `time`).
  void Build(const std::vector<Info>& infos, float range, float cd, float time);
  // The smallest snapshot index j > i that is unpaired, on another layer and in contact with
  // infos[i]; -1 when there is none. Exactly the partner the full scan would choose.
  int FindPartner(const std::vector<Info>& infos, int i, float range) const;

 private:
  bool CellOf(engine::Vector2 p, int& cx, int& cz) const;

  float cellSize_ = 1;
  float originX_ = 0, originZ_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<int> cellStart_;    // width_ * height_ + 1 offsets into order_
  std::vector<int> order_;        // candidate indices, by cell, ascending within a cell
  std::vector<int> cellOfEntry_;  // scratch: cell of each candidate
  std::vector<int> candidates_;   // scratch: candidate indices in snapshot order
  std::vector<int> cursor_;       // scratch: next free slot per cell while sorting
};

}  // namespace game
