#include "game/crowd/ContactGrid.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Cells a little wider than the contact range: a body in contact is then always in one of the
// 3 x 3 cells around the other, whatever the rounding of the cell computation.
constexpr float kCellSlack = 1.001f;
// Keeps the grid's memory proportional to the number of bodies when they are spread thinly.
constexpr int64_t kCellsPerBody = 2;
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
  originX_ = minX;
  originZ_ = minZ;
  width_ = static_cast<int>(std::floor((double(maxX) - originX_) / cellSize_)) + 1;
  height_ = static_cast<int>(std::floor((double(maxZ) - originZ_) / cellSize_)) + 1;

  // Counting sort by cell; walking candidates in snapshot order keeps each cell ascending.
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
    order_[static_cast<size_t>(cursor_[static_cast<size_t>(cellOfEntry_[k])]++)] = candidates_[k];
  }
}

bool ContactGrid::CellOf(engine::Vector2 p, int& cx, int& cz) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  double fx = std::floor((double(p.x) - originX_) / cellSize_);
  double fz = std::floor((double(p.y) - originZ_) / cellSize_);
  // Outside the grid by more than one cell: nothing can be in contact.
  if (fx < -1 || fz < -1 || fx > width_ || fz > height_) return false;
  cx = static_cast<int>(fx);
  cz = static_cast<int>(fz);
  return true;
}

int ContactGrid::FindPartner(const std::vector<Info>& infos, int i, float range) const {
  if (width_ == 0) return -1;
  const Info& a = infos[static_cast<size_t>(i)];
  int cx = 0, cz = 0;
  if (!CellOf(a.pos, cx, cz)) return -1;
  int best = -1;
  for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, height_ - 1); ++z) {
    for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, width_ - 1); ++x) {
      size_t cellIndex = static_cast<size_t>(z * width_ + x);
      auto begin = order_.begin() + cellStart_[cellIndex];
      auto end = order_.begin() + cellStart_[cellIndex + 1];
      for (auto it = std::upper_bound(begin, end, i); it != end; ++it) {
        int j = *it;
        if (best >= 0 && j >= best) break;
        const Info& b = infos[static_cast<size_t>(j)];
        if (b.layer == a.layer || b.infectiousID >= 0 || !InContact(a, b, range)) continue;
        best = j;
        break;
      }
    }
  }
  return best;
}

}  // namespace game
