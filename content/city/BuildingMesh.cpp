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
constexpr float kInset = 0.08f;  // m that windows stand proud of the wall, so they never z-fight

// Windows along one facade: `along` is the facade's horizontal axis, `out` its outward normal.
void WindowRow(MeshKit& kit, Vector3 facadeCentre, Vector3 along, Vector3 out, float facadeWidth, float bottom,
               float height, float width, Color color) {
  int count = std::max(1, static_cast<int>((facadeWidth - 1.0f) / BuildingMesh::kWindowPitch));
  float first = -0.5f * BuildingMesh::kWindowPitch * static_cast<float>(count - 1);
  float yaw = std::atan2(out.x, out.z) * 57.29578f;
  for (int i = 0; i < count; ++i) {
    Vector3 c = facadeCentre + along * (first + BuildingMesh::kWindowPitch * static_cast<float>(i));
    kit.Box({c.x, bottom, c.z}, {width, height, kInset * 2}, color, yaw);
  }
}

void Facades(MeshKit& kit, Vector3 size, float bottom, float height, float width, Color color) {
  struct Face {
    Vector3 out, along;
    float offset, span;
  };
  const Face faces[] = {{{0, 0, 1}, {1, 0, 0}, size.z * 0.5f, size.x},
                        {{0, 0, -1}, {1, 0, 0}, size.z * 0.5f, size.x},
                        {{1, 0, 0}, {0, 0, 1}, size.x * 0.5f, size.z},
                        {{-1, 0, 0}, {0, 0, 1}, size.x * 0.5f, size.z}};
  for (const Face& f : faces) WindowRow(kit, f.out * f.offset, f.along, f.out, f.span, bottom, height, width, color);
}

void Kiosk(MeshKit& kit, Vector3 size) {
  kit.Box({}, size, kWall);
  // A serving hatch round the kiosk and a canopy that overhangs it.
  kit.Box({0, size.y * 0.35f, 0}, {size.x + kInset, size.y * 0.3f, size.z + kInset}, kGlass);
  kit.Box({0, size.y, 0}, {size.x + 0.6f, 0.25f, size.z + 0.6f}, kCornice);
  kit.Box({0, size.y + 0.25f, 0}, {size.x * 0.6f, 0.35f, size.z * 0.6f}, kRoof);
}

void Block(MeshKit& kit, Vector3 size) {
  kit.Box({}, size, kWall);
  kit.Box({}, {size.x + kInset, 0.5f, size.z + kInset}, kPlinth);
  Facades(kit, size, 0.5f, 2.2f, 2.0f, kShopGlass);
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
  auto& slot = cache[{size.x, size.y, size.z}];
  if (!slot) slot = Build(size);
  return slot;
}

}  // namespace content
