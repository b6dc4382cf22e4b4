#include "game/crowd/ContactGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
// Cells a little wider than the contact range: a body in contact is then always in one of the
// 3 x 3 cells around the other, whatever the rounding of the cell computation.
constexpr float kCellSlack = 1.001f;
// Keeps the grid's memory proportional to the number of bodies when they are spread thinly.
constexpr int64_t kCellsPerBody = 2;
// The id of an entry already paired: below every query's index.
constexpr int kTaken = -1;
constexpr int kNone = std::numeric_limits<int>::max();
}  // namespace

void ContactGrid::Build(const std::vector<Info>& infos, float range, float cd, float time) {
  candidates_.clear();
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  for (const Info& info : infos) {
    if (!EligibleSecond(info, cd, time) || !std::isfinite(info.pos.x) || !std::isfinite(info.pos.y)) continue;
    if (candidates_.empty()) {
      minX = maxX = info.pos.x;
      minZ = maxZ = info.pos.y;
    } else {
      minX = std::min(minX, info.pos.x);
      maxX = std::max(maxX, info.pos.x);
      minZ = std::min(minZ, info.pos.y);
      maxZ = std::max(maxZ, info.pos.y);
    }
    candidates_.push_back(info.id);
  }
  width_ = height_ = 0;
  cellStart_.assign(1, 0);
  order_.clear();
  if (candidates_.empty() || !(range > 0)) return;

  double extentX = double(maxX) - minX, extentZ = double(maxZ) - minZ;
  double cell = double(range) * kCellSlack;
  double maxCells = double(kCellsPerBody) * double(candidates_.size()) + 16;
  if ((extentX / cell + 1) * (extentZ / cell + 1) > maxCells) {
    cell = std::max(cell, std::sqrt((extentX + cell) * (extentZ + cell) / maxCells));
    cell = std::max(cell, (std::max(extentX, extentZ) + cell) / maxCells);
  }
  // The size, the origin and every cell index come from the same stored floats, so a body on the far
  // edge lands in the last cell; the clamp below keeps any leftover rounding inside the buffers.
  cellSize_ = static_cast<float>(cell);
  cellsPerUnit_ = 1.0 / cellSize_;
  originX_ = minX;
  originZ_ = minZ;
  width_ = static_cast<int>(std::floor((double(maxX) - originX_) * cellsPerUnit_)) + 1;
  height_ = static_cast<int>(std::floor((double(maxZ) - originZ_) * cellsPerUnit_)) + 1;

  // Counting sort by cell.
  cellStart_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) + 1, 0);
  cellOfEntry_.resize(candidates_.size());
  for (size_t k = 0; k < candidates_.size(); ++k) {
    int cx = 0, cz = 0;
    CellOf(infos[static_cast<size_t>(candidates_[k])].pos, cx, cz);
    cx = std::clamp(cx, 0, width_ - 1);
    cz = std::clamp(cz, 0, height_ - 1);
    int cellIndex = cz * width_ + cx;
    cellOfEntry_[k] = cellIndex;
    ++cellStart_[static_cast<size_t>(cellIndex) + 1];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  order_.resize(candidates_.size());
  cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t k = 0; k < candidates_.size(); ++k) {
    const Info& info = infos[static_cast<size_t>(candidates_[k])];
    order_[static_cast<size_t>(cursor_[static_cast<size_t>(cellOfEntry_[k])]++)] =
        Entry{info.pos.x, info.pos.y, info.id, info.layer};
  }
}

bool ContactGrid::CellOf(engine::Vector2 p, int& cx, int& cz) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  double fx = std::floor((double(p.x) - originX_) * cellsPerUnit_);
  double fz = std::floor((double(p.y) - originZ_) * cellsPerUnit_);
  // Outside the grid by more than one cell: nothing can be in contact.
  if (fx < -1 || fz < -1 || fx > width_ || fz > height_) return false;
  cx = static_cast<int>(fx);
  cz = static_cast<int>(fz);
  return true;
}

int ContactGrid::FindPartner(const std::vector<Info>& infos, int i, float range) {
  if (width_ == 0 || !(range > 0)) return -1;
  const Info& a = infos[static_cast<size_t>(i)];
  int cx = 0, cz = 0;
  if (!CellOf(a.pos, cx, cz)) return -1;
  const float rangeSquared = range * range;
  // The three cells of a row lie side by side in order_, so each row is one run of entries, read
  // whole without branching on what it holds: cheaper than stopping early in each cell.
  const size_t x0 = static_cast<size_t>(std::max(cx - 1, 0)), x1 = static_cast<size_t>(std::min(cx + 1, width_ - 1));
  const int z0 = std::max(cz - 1, 0), z1 = std::min(cz + 1, height_ - 1);
  for (;;) {
    int best = kNone;
    int bestAt = -1;
    for (int z = z0; z <= z1; ++z) {
      const size_t row = static_cast<size_t>(z) * static_cast<size_t>(width_);
      const int end = cellStart_[row + x1 + 1];
      for (int e = cellStart_[row + x0]; e < end; ++e) {
        const Entry& b = order_[static_cast<size_t>(e)];
        const float dx = a.pos.x - b.x, dz = a.pos.y - b.z;
        const bool better = (b.id > i) & (b.id < best) & (b.layer != a.layer) & (dx * dx + dz * dz < rangeSquared);
        best = better ? b.id : best;
        bestAt = better ? e : bestAt;
      }
    }
    if (bestAt < 0) return -1;
    if (infos[static_cast<size_t>(best)].infectiousID < 0) return best;
    // Paired since the grid was built, and so for the rest of the batch: never ask again.
    order_[static_cast<size_t>(bestAt)].id = kTaken;
  }
}

}  // namespace game
