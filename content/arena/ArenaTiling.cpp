/*
 * Builds a larger arena by repeating the source on an n × n grid centred on the source's own
 * ground. The block count and pitch give one step between copies, and everything that is copied
 * moves by multiples of it, so the grids stay aligned. Areas, buildings and spawners are copied
 * tile by tile, while robots are copied robot by robot. The player, the robots' facings and the
 * extra start spawner all depend on the new middle, which is found first.
 */
#include "content/arena/ArenaTiling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/math/Mathf.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;

// The source's blocks along one side: its areas span blocks × pitch less one street.
int BlocksPerSide(const ArenaData& source) {
  // Without areas there is no span to measure, so the source counts as one block and copies lie
  // one pitch apart.
  if (source.areas.empty()) return 1;
  float lo = source.areas.front().min.x, hi = source.areas.front().max.x;
  for (const ArenaArea& a : source.areas) {
    lo = std::min(lo, a.min.x);
    hi = std::max(hi, a.max.x);
  }
  const ArenaView& v = source.view;
  // Adding the missing street makes the span a whole number of pitches: with pitch 34 and size 24,
  // a span of 160 gives (160 + 10) / 34 = 5.
  return std::max(1, static_cast<int>(std::lround((hi - lo + v.blockPitch - v.blockSize) / v.blockPitch)));
}

std::string TileLabel(int i, int j) { return " [" + std::to_string(i) + "," + std::to_string(j) + "]"; }

}  // namespace

ArenaData TileArena(const ArenaData& source, const ArenaTiling& tiling) {
  const int n = std::clamp(tiling.tiles, 1, 8);
  ArenaData out;
  out.name = tiling.name.empty() ? source.name + " x" + std::to_string(n * n) : tiling.name;
  out.groundArea = source.groundArea;
  out.nav = source.nav;
  out.view = source.view;
  const float step = static_cast<float>(BlocksPerSide(source)) * source.view.blockPitch;
  // Offsets are symmetric about zero, so the centre stays put: with a step of 170, two tiles give
  // -85 and 85, three give -170, 0 and 170.
  auto offset = [&](int k) { return (static_cast<float>(k) - static_cast<float>(n - 1) * 0.5f) * step; };
  // The copies' grounds overlap by the street they share; together they are the new ground.
  out.groundMin = source.groundMin + Vector2(offset(0), offset(0));
  out.groundMax = source.groundMax + Vector2(offset(n - 1), offset(n - 1));
  const Vector2 centre = (out.groundMin + out.groundMax) * 0.5f;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const Vector2 d{offset(i), offset(j)};
      const Vector3 d3{d.x, 0, d.y};
      const std::string label = TileLabel(i, j);
      // Each element is taken by value, so the label and shift never touch the source.
      for (ArenaArea a : source.areas) {
        a.name += label;
        a.min = a.min + d;
        a.max = a.max + d;
        out.areas.push_back(a);
      }
      for (ArenaBuilding b : source.buildings) {
        b.name += label;
        b.position = b.position + d3;
        out.buildings.push_back(b);
      }
      for (ArenaSpawner s : source.spawners) {
        s.name += label;
        s.spawn.position = s.spawn.position + d3;
        // The wander box is in world coordinates like the spawn point, so both must move together.
        s.wander.center = s.wander.center + d3;
        out.spawners.push_back(s);
      }
    }
  }
  const Vector3 middle{centre.x, source.player.position.y, centre.y};
  out.player = {middle, source.player.angle};
  for (const ArenaPose& robot : source.robots) {
    // With the tiles in the inner loops, the first n × n entries are the first source robot, once
    // in every copy.
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        ArenaPose p = robot;
        p.position = p.position + Vector3(offset(i), 0, offset(j));
        // As in the source, a robot starts facing the player's start.
        const Vector3 towards = middle - p.position;
        // A robot exactly on the middle has no direction to face and keeps its authored angle.
        // Otherwise yaw 0 looks along +z and 90 along +x.
        if (towards.x != 0 || towards.z != 0)
          p.angle.y = engine::Mathf::Repeat(std::atan2(towards.x, towards.z) * engine::Mathf::Rad2Deg, 360);
        out.robots.push_back(p);
      }
    }
  }
  const ArenaSpawner* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const ArenaSpawner& s : source.spawners) {
    float d = Vector3::Distance(s.spawn.position, source.player.position);
    if (d < best) {
      best = d;
      nearest = &s;
    }
  }
  // A single tile already holds this spawner unmoved, so a second one would only double it. The
  // shift keeps its authored distance and direction from the player.
  if (nearest && n > 1) {
    ArenaSpawner start = *nearest;
    const Vector3 shift = middle - source.player.position;
    start.name += " (start)";
    start.spawn.position = start.spawn.position + shift;
    start.wander.center = start.wander.center + shift;
    out.spawners.push_back(start);
  }
  // The robots roam as close to the edge as they did.
  const Vector2 grown = (out.groundMax - out.groundMin) - (source.groundMax - source.groundMin);
  // The box grows by as many metres as the ground, (n - 1) steps a side, and keeps its height.
  out.robotWander = {{centre.x, source.robotWander.center.y, centre.y},
                     source.robotWander.size + Vector3(grown.x, 0, grown.y)};
  return out;
}

}  // namespace content
