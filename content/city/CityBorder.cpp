#include "content/city/CityBorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/city/MeshKit.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Kind = BorderPiece::Kind;

// Concrete and dark metal: as grey as the streets, so no crowd's colour is taken for a barrier.
constexpr Color kConcrete{0.74f, 0.73f, 0.7f};
constexpr Color kConcreteBase{0.55f, 0.54f, 0.52f};
constexpr Color kStripe{0.9f, 0.9f, 0.88f};
constexpr Color kBand{0.2f, 0.21f, 0.23f};
constexpr Color kPlanter{0.5f, 0.46f, 0.42f};
constexpr Color kHedge{0.33f, 0.45f, 0.26f};
constexpr Color kBollard{0.24f, 0.25f, 0.27f};
constexpr Color kBollardCap{0.82f, 0.82f, 0.8f};

constexpr float kTouch = 0.6f;  // m: a block this close to the edge stands on it

using Span = std::pair<float, float>;

// One side of the ground: points along it at `t`, `out` metres outwards.
struct Side {
  bool alongX;  // the side runs along x (the south and north sides)
  float edge;   // its z (along x) or x (along z)
  float sign;   // +1 where outwards is +z or +x
  float from, to;

  Vector3 At(float t) const {
    float across = edge + sign * (CityBorder::kSetOff + CityBorder::kDepth * 0.5f);
    return alongX ? Vector3{t, 0, across} : Vector3{across, 0, t};
  }
};

// The stretches of the side that the outskirts' blocks stand on, in order.
std::vector<Span> Blocks(const Side& side, const ArenaData& outskirts) {
  std::vector<Span> blocks;
  for (const ArenaArea& a : outskirts.areas) {
    float nearEdge = side.alongX ? (side.sign > 0 ? a.min.y : a.max.y) : (side.sign > 0 ? a.min.x : a.max.x);
    if (std::abs(nearEdge - side.edge) > kTouch) continue;
    Span s = side.alongX ? Span{a.min.x, a.max.x} : Span{a.min.y, a.max.y};
    s = {std::max(s.first, side.from), std::min(s.second, side.to)};
    if (s.second > s.first) blocks.push_back(s);
  }
  std::sort(blocks.begin(), blocks.end());
  return blocks;
}

// Barrier segments filling the street's mouth from kerb to kerb.
void Barriers(std::vector<BorderPiece>& out, const Side& side, Span street) {
  const float width = street.second - street.first;
  if (width < 0.5f) return;
  const int count = std::max(1, static_cast<int>(width / CityBorder::kBarrierLength + 0.5f));
  const float length = width / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float t = street.first + length * (static_cast<float>(i) + 0.5f);
    out.push_back({Kind::Barrier, side.At(t), length, side.alongX});
  }
}

// Planters along the block's front with a bollard between each two.
void Planters(std::vector<BorderPiece>& out, const Side& side, Span block) {
  constexpr float period = CityBorder::kPlanterLength + CityBorder::kPlanterGap;
  const float width = block.second - block.first;
  const int count = static_cast<int>((width + CityBorder::kPlanterGap) / period);
  if (count <= 0) return;
  const float start = block.first + (width - (static_cast<float>(count) * period - CityBorder::kPlanterGap)) * 0.5f;
  for (int i = 0; i < count; ++i) {
    float t = start + period * static_cast<float>(i) + CityBorder::kPlanterLength * 0.5f;
    out.push_back({Kind::Planter, side.At(t), CityBorder::kPlanterLength, side.alongX});
    if (i + 1 < count) out.push_back({Kind::Bollard, side.At(t + period * 0.5f), 0.26f, side.alongX});
  }
}

}  // namespace

std::vector<BorderPiece> CityBorder::Layout(const ArenaData& arena, const ArenaData& outskirts) {
  std::vector<BorderPiece> pieces;
  const Vector2 lo = arena.groundMin, hi = arena.groundMax;
  // The south and north sides run past the corners, so the corners are closed too.
  const float reach = kSetOff + kDepth;
  const Side sides[] = {{true, lo.y, -1, lo.x - reach, hi.x + reach},
                        {true, hi.y, 1, lo.x - reach, hi.x + reach},
                        {false, lo.x, -1, lo.y, hi.y},
                        {false, hi.x, 1, lo.y, hi.y}};
  for (const Side& side : sides) {
    float at = side.from;
    for (const Span& block : Blocks(side, outskirts)) {
      if (block.first > at) Barriers(pieces, side, {at, block.first});
      Planters(pieces, side, block);
      at = std::max(at, block.second);
    }
    if (side.to > at) Barriers(pieces, side, {at, side.to});
  }
  return pieces;
}

std::shared_ptr<engine::Mesh> CityBorder::Build(const std::vector<BorderPiece>& pieces) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "CityBorder";
  MeshKit kit(*mesh);
  int barriers = 0;
  for (const BorderPiece& p : pieces) {
    const float yaw = p.alongX ? 0.0f : 90.0f;
    switch (p.kind) {
      case Kind::Barrier: {
        // A wide foot and a narrower wall, as road barriers are cast, banded light and dark along
        // the top so a row of them reads as a closed road from high above.
        const float piece = p.length - 0.08f;
        kit.Box(p.base, {piece, 0.35f, kDepth}, kConcreteBase, yaw);
        kit.Box(p.base + Vector3{0, 0.35f, 0}, {piece, 0.6f, kDepth * 0.55f}, kConcrete, yaw);
        kit.Box(p.base + Vector3{0, 0.95f, 0}, {piece, 0.08f, kDepth * 0.55f}, barriers++ % 2 ? kBand : kStripe, yaw);
        break;
      }
      case Kind::Planter:
        kit.Box(p.base, {p.length, 0.55f, kDepth}, kPlanter, yaw);
        kit.Box(p.base + Vector3{0, 0.55f, 0}, {p.length - 0.2f, 0.45f, kDepth - 0.2f}, kHedge, yaw);
        break;
      case Kind::Bollard:
        kit.Cylinder(p.base, p.length * 0.5f - 0.01f, 0.85f, 8, kBollard);
        kit.Cylinder(p.base + Vector3{0, 0.85f, 0}, p.length * 0.5f, 0.08f, 8, kBollardCap);
        break;
    }
  }
  return mesh;
}

}  // namespace content
