/*
 * Turns an arena's rectangles into two meshes, one of ground and one of props. Surface lays
 * asphalt first, derives the streets from the space the areas leave free, paints markings on them,
 * then covers each area and rims it with a kerb. Flat layers overlap and are told apart by
 * millimetres of height, so a new layer needs a height of its own. Props walks the same areas and
 * plants trees or lamps where no building is in the way. The areas and ground bounds are 2D, and
 * their y is the world's z.
 */
#include "content/city/CityGround.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/city/CityPalette.h"
#include "content/city/MeshKit.h"
#include "engine/math/Quaternion.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Ground colours come from CityPalette, so they are changed there. The prop colours further down
// are local and not part of its kGround list.
constexpr Color kAsphalt = CityPalette::kAsphalt;
constexpr Color kMarking = CityPalette::kMarking;
constexpr Color kPavement = CityPalette::kPavement;
constexpr Color kKerb = CityPalette::kKerb;
constexpr Color kTileLight = CityPalette::kTileLight;
constexpr Color kTileDark = CityPalette::kTileDark;
constexpr Color kGrass = CityPalette::kGrass;
constexpr Color kGravel = CityPalette::kGravel;
constexpr Color kTrunk{0.42f, 0.33f, 0.25f};
constexpr Color kLeaves[] = {{0.4f, 0.56f, 0.28f}, {0.47f, 0.62f, 0.3f}, {0.36f, 0.5f, 0.27f}};
constexpr Color kPost{0.25f, 0.26f, 0.28f};
constexpr Color kLamp{0.96f, 0.94f, 0.82f};

constexpr float kTile = 2;          // m, plaza tile edge
constexpr float kDash = 2.5f;       // m, centre-line dash
constexpr float kDashGap = 3.5f;    // m
constexpr float kLineWidth = 0.2f;  // m
constexpr float kParkPath = 2.4f;   // m, width of the paths crossing a park
constexpr float kTreeSpacing = 6;   // m along a park's edge
constexpr float kClearance = 2.5f;  // m kept between a prop and a building's footprint

using Span = std::pair<float, float>;

// The distinct spans the areas cover along one axis, and the street gaps between them (including
// those to the ground's edges).
std::vector<Span> Gaps(const ArenaData& data, bool alongX) {
  // Sweeps the sorted spans with `edge` as the furthest point covered so far. On ground from -30
  // to 30 with blocks at -20..-5 and 5..20, the gaps are -30..-20, -5..5 and 20..30. Repeated or
  // overlapping spans add nothing, because `edge` never moves back, and slits of up to 0.5 m are
  // not streets. Without areas the whole ground is one gap.
  std::vector<Span> spans;
  for (const ArenaArea& a : data.areas) spans.push_back(alongX ? Span{a.min.x, a.max.x} : Span{a.min.y, a.max.y});
  std::sort(spans.begin(), spans.end());
  float edge = alongX ? data.groundMin.x : data.groundMin.y;
  float end = alongX ? data.groundMax.x : data.groundMax.y;
  std::vector<Span> gaps;
  for (const Span& s : spans) {
    if (s.first > edge + 0.5f) gaps.push_back({edge, s.first});
    edge = std::max(edge, s.second);
  }
  if (end > edge + 0.5f) gaps.push_back({edge, end});
  return gaps;
}

// Both ends are exclusive, so a dash that just touches an intersection is still drawn.
bool Inside(float v, const std::vector<Span>& gaps) {
  return std::any_of(gaps.begin(), gaps.end(), [v](const Span& g) { return v > g.first && v < g.second; });
}

// Dashed centre lines; `xGaps` are streets running along z, `zGaps` along x.
void CentreLines(MeshKit& kit, const ArenaData& data, const std::vector<Span>& xGaps, const std::vector<Span>& zGaps) {
  for (int axis = 0; axis < 2; ++axis) {
    const auto& streets = axis == 0 ? xGaps : zGaps;
    const auto& crossing = axis == 0 ? zGaps : xGaps;
    float from = axis == 0 ? data.groundMin.y : data.groundMin.x;
    float to = axis == 0 ? data.groundMax.y : data.groundMax.x;
    for (const Span& s : streets) {
      float c = (s.first + s.second) * 0.5f, h = kLineWidth * 0.5f;
      // Dashes start 1 m in from the ground's edge and repeat every 6 m; one that would reach the
      // far edge is left out.
      for (float t = from + 1; t + kDash < to; t += kDash + kDashGap) {
        // Testing the two ends is enough for crossing streets at least as wide as a dash is long.
        // With a crossing at -5..5, a dash from -5 to -2.5 is dropped because its far end lies
        // inside.
        if (Inside(t, crossing) || Inside(t + kDash, crossing)) continue;
        if (axis == 0) {
          kit.Flat(c - h, t, c + h, t + kDash, CityGround::kMarkingHeight, kMarking);
        } else {
          kit.Flat(t, c - h, t + kDash, c + h, CityGround::kMarkingHeight, kMarking);
        }
      }
    }
  }
}

// Zebra crossings on every street where it leaves an intersection towards a block.
void Crossings(MeshKit& kit, const ArenaData& data, const std::vector<Span>& xGaps, const std::vector<Span>& zGaps) {
  constexpr float kStripe = 0.5f, kDepth = 2.6f, kSetBack = 0.6f;
  for (const Span& gx : xGaps) {
    for (const Span& gz : zGaps) {
      // North and south arms run along z inside gx; east and west arms along x inside gz.
      for (int side = 0; side < 4; ++side) {
        bool alongZ = side < 2;
        const Span& across = alongZ ? gx : gz;
        // `at` is the low edge of the stripes along the arm. The two lower sides also subtract the
        // depth, so that the crossing ends 0.6 m short of the intersection instead of reaching
        // into it.
        float at = side == 0   ? gz.second + kSetBack
                   : side == 1 ? gz.first - kSetBack - kDepth
                   : side == 2 ? gx.second + kSetBack
                               : gx.first - kSetBack - kDepth;
        float lo = alongZ ? data.groundMin.y : data.groundMin.x, hi = alongZ ? data.groundMax.y : data.groundMax.x;
        // Drops arms that would leave the ground, such as the outward ones of a street running
        // along its edge.
        if (at < lo + 1 || at + kDepth > hi - 1) continue;
        // Stripe and space are equally wide. A street spanning -5..5 gets 9 stripes, starting at
        // -4.2 and then every metre up to 3.8.
        for (float s = across.first + 0.8f; s + kStripe < across.second - 0.6f; s += kStripe * 2) {
          if (alongZ) {
            kit.Flat(s, at, s + kStripe, at + kDepth, CityGround::kMarkingHeight, kMarking);
          } else {
            kit.Flat(at, s, at + kDepth, s + kStripe, CityGround::kMarkingHeight, kMarking);
          }
        }
      }
    }
  }
}

void Kerb(MeshKit& kit, const ArenaArea& a) {
  constexpr float w = CityGround::kKerbWidth, h = CityGround::kKerbHeight;
  float sx = a.max.x - a.min.x, sz = a.max.y - a.min.y, cx = (a.min.x + a.max.x) * 0.5f,
        cz = (a.min.y + a.max.y) * 0.5f;
  kit.Box({cx, 0, a.min.y + w * 0.5f}, {sx, h, w}, kKerb);
  kit.Box({cx, 0, a.max.y - w * 0.5f}, {sx, h, w}, kKerb);
  // The strips along x already fill the corners, so these are shortened by both widths to avoid
  // overlapping them: a 20 m side gets 19.3 m. All four lie within the area's bounds and take no
  // room from the street.
  kit.Box({a.min.x + w * 0.5f, 0, cz}, {w, h, sz - 2 * w}, kKerb);
  kit.Box({a.max.x - w * 0.5f, 0, cz}, {w, h, sz - 2 * w}, kKerb);
}

void Plaza(MeshKit& kit, const ArenaArea& a) {
  // The tile count is rounded down and the tiles are then stretched to fill the area exactly: 15 m
  // gives 7 tiles of about 2.14 m. An area smaller than a tile still gets one.
  int nx = std::max(1, static_cast<int>((a.max.x - a.min.x) / kTile));
  int nz = std::max(1, static_cast<int>((a.max.y - a.min.y) / kTile));
  float tx = (a.max.x - a.min.x) / static_cast<float>(nx), tz = (a.max.y - a.min.y) / static_cast<float>(nz);
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < nz; ++j) {
      float x = a.min.x + tx * static_cast<float>(i), z = a.min.y + tz * static_cast<float>(j);
      kit.Flat(x, z, x + tx, z + tz, CityGround::kAreaHeight, (i + j) % 2 ? kTileDark : kTileLight);
    }
  }
}

void Park(MeshKit& kit, const ArenaArea& a) {
  kit.Flat(a.min.x, a.min.y, a.max.x, a.max.y, CityGround::kAreaHeight, kGrass);
  float cx = (a.min.x + a.max.x) * 0.5f, cz = (a.min.y + a.max.y) * 0.5f, h = kParkPath * 0.5f;
  // 12 mm, above the lawn's 8 mm so the paths show on it, yet still under the 2 cm lift of the
  // blob shadows.
  float y = CityGround::kAreaHeight + CityGround::kMarkingHeight;
  kit.Flat(a.min.x, cz - h, a.max.x, cz + h, y, kGravel);
  kit.Flat(cx - h, a.min.y, cx + h, a.max.y, y, kGravel);
}

// Whether `p` stands at least `clearance` off every building's footprint.
bool ClearOfBuildings(const ArenaData& data, Vector2 p, float clearance) {
  return std::none_of(data.buildings.begin(), data.buildings.end(), [&](const ArenaBuilding& b) {
    // Turning the offset back by the building's yaw makes the footprint an upright rectangle, so
    // each axis can be checked alone. A 10 m wide building with 2.5 m clearance blocks points
    // whose local x is within 7.5 m, provided z is within its limit too.
    Vector3 local = engine::Quaternion::Euler(0, -b.yaw, 0) * Vector3(p.x - b.position.x, 0, p.y - b.position.z);
    return std::abs(local.x) < b.size.x * 0.5f + clearance && std::abs(local.z) < b.size.z * 0.5f + clearance;
  });
}

void Tree(MeshKit& kit, Vector2 p, int variant) {
  // Gives scales of 0.85, 0.97 and 1.09. `variant` must not be negative, since its remainder also
  // indexes kLeaves.
  float scale = 0.85f + 0.12f * static_cast<float>(variant % 3);
  kit.Cylinder({p.x, 0, p.y}, 0.18f * scale, 2.4f * scale, 6, kTrunk);
  Color leaves = kLeaves[variant % 3];
  // The crown's underside is at 1.6 and the trunk's top at 2.4 before scaling, so the trunk always
  // ends inside the leaves.
  kit.Sphere({p.x, 3.2f * scale, p.y}, Vector3(1.5f, 1.6f, 1.5f) * scale, leaves);
  kit.Sphere({p.x + 0.5f * scale, 4.1f * scale, p.y - 0.3f * scale}, Vector3(0.95f, 1.0f, 0.95f) * scale, leaves);
}

void Lamp(MeshKit& kit, Vector2 p) {
  kit.Cylinder({p.x, 0, p.y}, 0.08f, 4.2f, 6, kPost);
  kit.Box({p.x, 4.2f, p.y}, {0.45f, 0.22f, 0.45f}, kLamp);
}

}  // namespace

std::shared_ptr<engine::Mesh> CityGround::Surface(const ArenaData& data) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "CityGround";
  MeshKit kit(*mesh);
  kit.Flat(data.groundMin.x, data.groundMin.y, data.groundMax.x, data.groundMax.y, 0, kAsphalt);
  std::vector<Span> xGaps = Gaps(data, true), zGaps = Gaps(data, false);
  CentreLines(kit, data, xGaps, zGaps);
  Crossings(kit, data, xGaps, zGaps);
  for (const ArenaArea& a : data.areas) {
    if (a.area == kPlazaArea) {
      Plaza(kit, a);
    } else if (a.area == kParkArea) {
      Park(kit, a);
    } else {
      kit.Flat(a.min.x, a.min.y, a.max.x, a.max.y, kAreaHeight, kPavement);
    }
    Kerb(kit, a);
  }
  return mesh;
}

std::shared_ptr<engine::Mesh> CityGround::Props(const ArenaData& data) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "CityProps";
  MeshKit kit(*mesh);
  // Counts planted trees across all parks, so each differs in size and colour from the one planted
  // before it.
  int variant = 0;
  for (const ArenaArea& a : data.areas) {
    if (a.area == kParkArea) {
      // A ring of trees inside the lawn's edge, leaving the paths' ends open.
      const float inset = 2.2f;
      float cx = (a.min.x + a.max.x) * 0.5f, cz = (a.min.y + a.max.y) * 0.5f;
      std::vector<Vector2> ring;
      // The extra centimetre keeps the tree at the far corner when rounding pushes x slightly past
      // the limit.
      for (float x = a.min.x + inset; x <= a.max.x - inset + 0.01f; x += kTreeSpacing) {
        ring.push_back({x, a.min.y + inset});
        ring.push_back({x, a.max.y - inset});
      }
      // Starts one spacing in and stops short of the far row, because the rows above have already
      // placed the corners and a second tree would stand inside the first.
      for (float z = a.min.y + inset + kTreeSpacing; z < a.max.y - inset - 0.01f; z += kTreeSpacing) {
        ring.push_back({a.min.x + inset, z});
        ring.push_back({a.max.x - inset, z});
      }
      for (Vector2 p : ring) {
        // Compares with the full path width, not half of it, which keeps trunks 1.2 m away from
        // the gravel's edge.
        bool onPath = std::abs(p.x - cx) < kParkPath || std::abs(p.y - cz) < kParkPath;
        // The clearance exceeds the widest crown's radius, about 1.64 m, so leaves stay out of the
        // walls.
        if (!onPath && ClearOfBuildings(data, p, kClearance)) Tree(kit, p, variant++);
      }
    } else if (a.area != kPlazaArea) {
      const float inset = 1.0f;
      for (Vector2 corner : {Vector2(a.min.x + inset, a.min.y + inset), Vector2(a.max.x - inset, a.min.y + inset),
                             Vector2(a.min.x + inset, a.max.y - inset), Vector2(a.max.x - inset, a.max.y - inset)}) {
        if (ClearOfBuildings(data, corner, 0.4f)) Lamp(kit, corner);
      }
    }
  }
  return mesh;
}

}  // namespace content
