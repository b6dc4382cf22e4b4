#include "content/city/CityOutskirts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/city/CityGround.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;

// Storey counts a little below the arena's tallest, in a few steps so buildings of one size share a
// mesh and draw together.
constexpr std::array<float, 5> kHeights = {9, 11, 12, 14, 16};  // m
constexpr float kGap = 2;                                       // m between two buildings of one block

uint32_t Hash(int i, int j, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(i) * 0x8DA6B343u ^ static_cast<uint32_t>(j) * 0xD8163841u ^ salt * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  return h ^ (h >> 15);
}

// Where the arena's own blocks start, so the outskirts continue its streets.
Vector2 GridOrigin(const ArenaData& arena) {
  if (arena.areas.empty()) return arena.groundMin;
  Vector2 origin = arena.areas.front().min;
  for (const ArenaArea& a : arena.areas) origin = {std::min(origin.x, a.min.x), std::min(origin.y, a.min.y)};
  return origin;
}

void AddBuildings(ArenaData& out, const ArenaData& arena, Vector2 lo, float side, int i, int j) {
  // The arena's own facade colours, so the outskirts read as the same city.
  auto colour = [&](uint32_t h) {
    return arena.buildings.empty() ? ArenaBuilding().color : arena.buildings[h % arena.buildings.size()].color;
  };
  auto add = [&](float cx, float cz, float sx, float sz, uint32_t salt) {
    uint32_t h = Hash(i, j, salt);
    ArenaBuilding b;
    b.name = "Outskirt_" + std::to_string(i) + "_" + std::to_string(j) + "_" + std::to_string(salt);
    b.position = {lo.x + cx, 0, lo.y + cz};
    b.size = {sx, kHeights[h % kHeights.size()], sz};
    b.color = colour(h >> 8);
    out.buildings.push_back(b);
  };
  const float inset = 2;  // m of pavement round the buildings
  const float full = side - 2 * inset, half = (full - kGap) * 0.5f, mid = side * 0.5f;
  const float near = inset + half * 0.5f, far = side - inset - half * 0.5f;
  switch (Hash(i, j, 0) % 4) {
    case 0: add(mid, mid, full - 4, full - 4, 1); break;
    case 1:
      add(mid, near, full, half, 1);
      add(mid, far, full, half, 2);
      break;
    case 2:
      add(near, mid, half, full, 1);
      add(far, mid, half, full, 2);
      break;
    default:
      add(near, near, half, half, 1);
      add(far, near, half, half, 2);
      add(far, far, half, half, 3);
      add(near, far, half, half, 4);
      break;
  }
}

}  // namespace

ArenaData CityOutskirts::Layout(const ArenaData& arena) {
  ArenaData out;
  out.name = arena.name + " outskirts";
  const ArenaView& view = arena.view;
  if (view.outskirtRings <= 0 || !(view.blockSize > 0 && view.blockSize < view.blockPitch)) {
    out.groundMin = out.groundMax = arena.groundMin;
    return out;
  }
  const float pitch = view.blockPitch, reach = pitch * static_cast<float>(view.outskirtRings);
  out.groundMin = arena.groundMin - Vector2(reach, reach);
  out.groundMax = arena.groundMax + Vector2(reach, reach);
  const Vector2 origin = GridOrigin(arena);
  const int first = -static_cast<int>(std::ceil((origin.x - out.groundMin.x) / pitch));
  const int firstZ = -static_cast<int>(std::ceil((origin.y - out.groundMin.y) / pitch));
  for (int i = first; origin.x + pitch * static_cast<float>(i) + view.blockSize <= out.groundMax.x; ++i) {
    for (int j = firstZ; origin.y + pitch * static_cast<float>(j) + view.blockSize <= out.groundMax.y; ++j) {
      Vector2 lo = origin + Vector2(pitch * static_cast<float>(i), pitch * static_cast<float>(j));
      Vector2 hi = lo + Vector2(view.blockSize, view.blockSize);
      if (lo.x < out.groundMin.x || lo.y < out.groundMin.y) continue;
      // Blocks on the arena's own ground belong to the arena.
      bool onArena =
          lo.x < arena.groundMax.x && hi.x > arena.groundMin.x && lo.y < arena.groundMax.y && hi.y > arena.groundMin.y;
      if (onArena) continue;
      bool park = Hash(i, j, 7) % 6 == 0;
      out.areas.push_back({"Outskirt block", park ? CityGround::kParkArea : CityGround::kPavementArea, lo, hi});
      if (!park) AddBuildings(out, arena, lo, view.blockSize, i, j);
    }
  }
  return out;
}

}  // namespace content
