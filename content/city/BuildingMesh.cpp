/*
 * Assembles a building from boxes, flat panels and a cylinder appended to one mesh whose base lies
 * at height 0. For looks the size up in a cache and calls Build on a miss. Build chooses the kiosk
 * or the block by height, and both lay their glass through Facades. Every shape derives from the
 * size alone, which is what lets the size serve as the cache key.
 */
#include "content/city/BuildingMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/city/MeshKit.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;

// Multiplied by the building's own colour.
constexpr Color kWall{0.92f, 0.92f, 0.92f};
constexpr Color kPlinth{0.72f, 0.72f, 0.72f};
constexpr Color kGlass{0.26f, 0.31f, 0.4f};
constexpr Color kShopGlass{0.34f, 0.4f, 0.48f};
constexpr Color kRoof{0.78f, 0.78f, 0.78f};
constexpr Color kCornice{1, 1, 1};
constexpr Color kHousing{0.9f, 0.9f, 0.9f};
constexpr float kInset = 0.04f;  // m that panels stand off the wall, so they never z-fight

// Panels along every facade at one height: `width` 0 spans the whole facade, else a row of windows.
void Facades(MeshKit& kit, Vector3 size, float bottom, float height, float width, Color color) {
  struct Face {
    Vector3 out, along;
    float offset, span;
  };
  // The offset is half the size along the face's normal and the span is the full size across it,
  // so x and z trade places between the two pairs.
  const Face faces[] = {{{0, 0, 1}, {1, 0, 0}, size.z * 0.5f, size.x},
                        {{0, 0, -1}, {1, 0, 0}, size.z * 0.5f, size.x},
                        {{1, 0, 0}, {0, 0, 1}, size.x * 0.5f, size.z},
                        {{-1, 0, 0}, {0, 0, 1}, size.x * 0.5f, size.z}};
  for (const Face& f : faces) {
    Vector3 centre = f.out * (f.offset + kInset) + Vector3(0, bottom, 0);
    if (width <= 0) {
      // Widened by the inset at both ends so that bands on neighbouring walls, each standing off
      // its own wall, meet at the corner.
      kit.Panel(centre, f.out, f.span + 2 * kInset, height, color);
      continue;
    }
    // One metre is held back before dividing: a 10 m facade gets int(9 / 2.5) = 3 windows, centred
    // at -2.5, 0 and 2.5. A very short facade still gets one.
    int count = std::max(1, static_cast<int>((f.span - 1.0f) / BuildingMesh::kWindowPitch));
    float first = -0.5f * BuildingMesh::kWindowPitch * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
      kit.Panel(centre + f.along * (first + BuildingMesh::kWindowPitch * static_cast<float>(i)), f.out, width, height,
                color);
    }
  }
}

void Kiosk(MeshKit& kit, Vector3 size) {
  kit.Box({}, size, kWall);
  // A serving hatch round the kiosk and a canopy that overhangs it.
  Facades(kit, size, size.y * 0.35f, size.y * 0.3f, 0, kGlass);
  kit.Box({0, size.y, 0}, {size.x + 0.6f, 0.25f, size.z + 0.6f}, kCornice);
  kit.Box({0, size.y + 0.25f, 0}, {size.x * 0.6f, 0.35f, size.z * 0.6f}, kRoof);
}

void Block(MeshKit& kit, Vector3 size) {
  kit.Box({}, size, kWall);
  Facades(kit, size, 0, 0.5f, 0, kPlinth);
  Facades(kit, size, 0.5f, 2.2f, 2.0f, kShopGlass);
  // Truncated, so an 11 m block has 3 storeys, with window sills at 3.9 and 6.9 m and bare wall
  // above. The loop starts at 1 because shop glass fills the ground floor.
  int floors = static_cast<int>(size.y / BuildingMesh::kFloorHeight);
  for (int f = 1; f < floors; ++f) {
    Facades(kit, size, BuildingMesh::kFloorHeight * static_cast<float>(f) + 0.9f, 1.5f, BuildingMesh::kWindowWidth,
            kGlass);
  }
  // Parapet rim, roof deck just inside it, and a stair housing off centre.
  float rim = 0.35f;
  kit.Box({0, size.y, 0}, {size.x + 0.3f, rim, size.z + 0.3f}, kCornice);
  kit.Box({0, size.y + rim, 0}, {size.x - 0.6f, 0.02f, size.z - 0.6f}, kRoof);
  Vector3 housing{std::min(3.0f, size.x * 0.3f), 1.6f, std::min(3.0f, size.z * 0.3f)};
  kit.Box({size.x * 0.2f, size.y + rim, -size.z * 0.15f}, housing, kHousing);
  if (size.y >= 15) kit.Cylinder({-size.x * 0.22f, size.y + rim, size.z * 0.2f}, 0.9f, 1.8f, 10, kRoof);
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildingMesh::Build(Vector3 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Building";
  MeshKit kit(*mesh);
  if (size.y <= kSmallHeight) {
    Kiosk(kit, size);
  } else {
    Block(kit, size);
  }
  return mesh;
}

std::shared_ptr<engine::Mesh> BuildingMesh::For(Vector3 size) {
  static std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Mesh>> cache;
  // Sizes match only when their floats are exactly equal. Callers with the same size share the
  // mesh, so one that wants to alter it must use Build.
  auto& slot = cache[{size.x, size.y, size.z}];
  if (!slot) slot = Build(size);
  return slot;
}

}  // namespace content
