#pragma once
// The contacts of a snapshot between bodies of different crowds, found through a uniform grid so
// that only nearby bodies are compared, for the greedy pairing to pick from; rebuilt per batch into
// buffers that are reused.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/crowd/Info.h"

namespace game {

class ContactGrid {
 public:
  // Finds, for every body that can start a pair, the later bodies on another layer in contact with
  // it that can be a second partner (cooldown ended strictly before `time`).
  void Build(const std::vector<Info>& infos, float range, float cd, float time);
  // The smallest snapshot index j > i that is unpaired, on another layer and in contact with
  // infos[i]; -1 when there is none. Exactly the partner the full scan would choose.
  int FindPartner(const std::vector<Info>& infos, int i) const;

 private:
  // A body as the comparisons read it, so that rejecting a pair touches no other memory.
  struct Entry {
    float x, z;
    int id;  // snapshot index
    int layer;
    bool second;  // may be a second partner
  };

  // The cell of a finite point inside the bounds the grid was built over.
  int CellOf(engine::Vector2 p) const;
  void FindContacts(float rangeSquared);

  float cellSize_ = 1;
  double cellsPerUnit_ = 1;  // a multiply per cell lookup instead of a division
  float originX_ = 0, originZ_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<int> cellStart_;              // width_ * height_ + 1 offsets into order_
  std::vector<Entry> order_;                // bodies that may start a pair, by cell
  std::vector<int> cursor_;                 // scratch: next free slot per cell or body while sorting
  std::vector<int> cellOfEntry_;            // scratch: cell of each candidate
  std::vector<int> candidates_;             // scratch: candidate indices in snapshot order
  std::vector<std::pair<int, int>> found_;  // scratch: contacts as (first, second) snapshot indices
  // The partners of body i are partners_[partnerStart_[i] .. partnerStart_[i + 1]), ascending.
  std::vector<int> partnerStart_;
  std::vector<int> partners_;
};

}  // namespace game
