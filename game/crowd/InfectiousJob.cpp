#include "game/crowd/InfectiousJob.h"

namespace game {

void InfectiousJob::Pair(int i, int j) {
  Info& a = (*infos)[static_cast<size_t>(i)];
  Info& b = (*infos)[static_cast<size_t>(j)];
  a.lastTime = time;
  a.infectiousID = b.id;
  b.lastTime = time;
  b.infectiousID = a.id;
  result->push_back(i);
  result2->push_back(j);
}

void InfectiousJob::ExecuteQuadratic() {
  const int n = static_cast<int>(infos->size());
  for (int i = 0; i < n; ++i) {
    const Info& a = (*infos)[static_cast<size_t>(i)];
    if (!EligibleFirst(a, cd, time)) continue;
    for (int j = i + 1; j < n; ++j) {
      const Info& b = (*infos)[static_cast<size_t>(j)];
      if (b.layer == a.layer || b.infectiousID >= 0 || !EligibleSecond(b, cd, time)) continue;
      if (!InContact(a, b, range)) continue;
      Pair(i, j);
      break;
    }
  }
}

void InfectiousJob::Execute() {
  // Whether a body can be a second partner depends only on its cooldown, which no pair made in
  // this batch can end, so the grid holds exactly the bodies the full scan would accept.
  grid->Build(*infos, range, cd, time);
  const int n = static_cast<int>(infos->size());
  for (int i = 0; i < n; ++i) {
    if (!EligibleFirst((*infos)[static_cast<size_t>(i)], cd, time)) continue;
    int j = grid->FindPartner(*infos, i);
    if (j >= 0) Pair(i, j);
  }
}

}  // namespace game
