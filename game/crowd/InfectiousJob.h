#pragma once
// The contact-pairing work of one batch: greedy pairs of bodies of different crowds in contact.
// Runs on a worker over buffers owned by the conversion system.

#include <vector>

#include "game/crowd/ContactGrid.h"
#include "game/crowd/Info.h"

namespace game {

struct InfectiousJob {
  std::vector<Info>* infos = nullptr;
  std::vector<int>* result = nullptr;   // first body of pair k
  std::vector<int>* result2 = nullptr;  // second body of pair k
  ContactGrid* grid = nullptr;          // scratch for Execute
  float cd = 0;                         // cooldown after a contact, s
  float time = 0;                       // game clock when the batch started, s
  float range = 0;                      // contact distance, world units

  // Pairs in snapshot order: each body at most once, the first eligible partner wins.
  void Execute();
  // The same pairs by a scan of every later body; the reference the grid pass must match.
  void ExecuteQuadratic();

 private:
  void Pair(int i, int j);
};

}  // namespace game
