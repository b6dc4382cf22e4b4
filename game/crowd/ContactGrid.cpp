#include "game/crowd/ContactGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Refill.h"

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
  engine::Refill(partnerStart_, infos.size() + 1, 0);
  partners_.clear();
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  for (const Info& info : infos) {
    if (!EligibleFirst(info, cd, time) || !std::isfinite(info.pos.x) || !std::isfinite(info.pos.y)) continue;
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
  engine::Refill(cellStart_, 1, 0);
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
  engine::Refill(cellStart_, static_cast<size_t>(width_) * static_cast<size_t>(height_) + 1, 0);
  engine::GrowFor(cellOfEntry_, candidates_.size());
  cellOfEntry_.resize(candidates_.size());
  for (size_t k = 0; k < candidates_.size(); ++k) {
    const int cellIndex = CellOf(infos[static_cast<size_t>(candidates_[k])].pos);
    cellOfEntry_[k] = cellIndex;
    ++cellStart_[static_cast<size_t>(cellIndex) + 1];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  engine::GrowFor(order_, candidates_.size());
  order_.resize(candidates_.size());
  engine::RefillFrom(cursor_, cellStart_.begin(), cellStart_.end() - 1);
  for (size_t k = 0; k < candidates_.size(); ++k) {
    const Info& info = infos[static_cast<size_t>(candidates_[k])];
    order_[static_cast<size_t>(cursor_[static_cast<size_t>(cellOfEntry_[k])]++)] =
        Entry{info.pos.x, info.pos.y, info.id, info.layer, EligibleSecond(info, cd, time)};
  }
  FindContacts(range * range);
}

void ContactGrid::FindContacts(float rangeSquared) {
  // Each body against the rest of its cell and the next cell of its row (side by side in order_),
  // and the three cells of the next row (side by side too): every nearby pair once, in two runs,
  // walking memory in order. A contact is written whether or not it is one and kept by counting it.
  found_.resize(64);
  size_t count = 0;
  auto compare = [&](const Entry& a, int from, int to) {
    if (found_.size() < count + static_cast<size_t>(to - from) + 1) found_.resize(2 * found_.size() + (to - from));
    for (const Entry *b = order_.data() + from, *end = order_.data() + to; b != end; ++b) {
      const float dx = a.x - b->x, dz = a.z - b->z;
      const bool later = b->id > a.id;
      found_[count] = later ? std::pair(a.id, b->id) : std::pair(b->id, a.id);
      count += (a.layer != b->layer) & (dx * dx + dz * dz < rangeSquared) & (later ? b->second : a.second);
    }
  };
  for (int cz = 0; cz < height_; ++cz) {
    for (int cx = 0; cx < width_; ++cx) {
      const size_t cell = static_cast<size_t>(cz) * static_cast<size_t>(width_) + static_cast<size_t>(cx);
      const int end = cellStart_[cell + 1];
      if (cellStart_[cell] == end) continue;
      const int rowEnd = cellStart_[cell + (cx + 1 < width_ ? 2 : 1)];
      int nextBegin = 0, nextEnd = 0;
      if (cz + 1 < height_) {
        const size_t below = cell + static_cast<size_t>(width_);
        nextBegin = cellStart_[below - (cx > 0 ? 1 : 0)];
        nextEnd = cellStart_[below + (cx + 1 < width_ ? 2 : 1)];
      }
      for (int e = cellStart_[cell]; e < end; ++e) {
        compare(order_[static_cast<size_t>(e)], e + 1, rowEnd);
        compare(order_[static_cast<size_t>(e)], nextBegin, nextEnd);
      }
    }
  }
  // Counting sort by first body; each body's few partners then ascending.
  for (size_t k = 0; k < count; ++k) ++partnerStart_[static_cast<size_t>(found_[k].first) + 1];
  for (size_t k = 1; k < partnerStart_.size(); ++k) partnerStart_[k] += partnerStart_[k - 1];
  engine::GrowFor(partners_, count);
  partners_.resize(count);
  engine::RefillFrom(cursor_, partnerStart_.begin(), partnerStart_.end() - 1);
  for (size_t k = 0; k < count; ++k) {
    partners_[static_cast<size_t>(cursor_[static_cast<size_t>(found_[k].first)]++)] = found_[k].second;
  }
  for (size_t i = 0; i + 1 < partnerStart_.size(); ++i) {
    auto begin = partners_.begin() + partnerStart_[i], end = partners_.begin() + partnerStart_[i + 1];
    if (end - begin > 1) std::sort(begin, end);
  }
}

int ContactGrid::CellOf(engine::Vector2 p) const {
  const int cx = static_cast<int>(std::floor((double(p.x) - originX_) * cellsPerUnit_));
  const int cz = static_cast<int>(std::floor((double(p.y) - originZ_) * cellsPerUnit_));
  return std::clamp(cz, 0, height_ - 1) * width_ + std::clamp(cx, 0, width_ - 1);
}

int ContactGrid::FindPartner(const std::vector<Info>& infos, int i) const {
  if (i < 0 || static_cast<size_t>(i) + 1 >= partnerStart_.size()) return -1;
  for (int k = partnerStart_[static_cast<size_t>(i)]; k < partnerStart_[static_cast<size_t>(i) + 1]; ++k) {
    const int j = partners_[static_cast<size_t>(k)];
    if (infos[static_cast<size_t>(j)].infectiousID < 0) return j;
  }
  return -1;
}

}  // namespace game
