#pragma once
// A uniform grid over a snapshot's possible second partners, so the greedy pairing looks only at
// nearby bodies of other crowds; rebuilt per batch into buffers that are reused.

#include <cstdint>
#include <vector>

#include "game/crowd/Info.h"

namespace game {

class ContactGrid {
 public:
  // Buckets the bodies that can be a second partner (cooldown ended strictly before `time`).
  void Build(const std::vector<Info>& infos, float range, float cd, float time);
  // The smallest snapshot index j > i that is unpaired, on another layer and in contact with
  // infos[i]; -1 when there is none. Exactly the partner the full scan would choose, as long as
  // a body once paired stays paired until the next Build (the grid learns it lazily).
  int FindPartner(const std::vector<Info>& infos, int i, float range);

 private:
  // A candidate as the search reads it, so that rejecting it touches no other memory.
  struct Entry {
    float x, z;
    int id;  // snapshot index
    int layer;
  };

  bool CellOf(engine::Vector2 p, int& cx, int& cz) const;

  float cellSize_ = 1;
  double cellsPerUnit_ = 1;  // a multiply per cell lookup instead of a division
  float originX_ = 0, originZ_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<int> cellStart_;    // width_ * height_ + 1 offsets into order_
  std::vector<Entry> order_;      // candidates, by cell
  std::vector<int> cursor_;       // scratch: next free slot per cell while sorting
  std::vector<int> cellOfEntry_;  // scratch: cell of each candidate
  std::vector<int> candidates_;   // scratch: candidate indices in snapshot order
};

}  // namespace game
