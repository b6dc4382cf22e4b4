/*
 * Each helper makes a fresh primitive in its final colour, works out a transform and appends the
 * result to the target mesh. The kit holds only a reference, so the mesh must outlive it.
 */
#include "content/city/MeshKit.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Primitives.h"

namespace content {

using engine::Matrix4x4;
using engine::Primitives;
using engine::Quaternion;
using engine::Vector3;

void MeshKit::Box(Vector3 base, Vector3 size, engine::Color color, float yaw) {
  Quaternion turn = Quaternion::Euler(0, yaw, 0);
  // The box is built round its centre, hence the lift by half its height. That lift lies on the
  // turning axis, so yaw leaves the base in place.
  mesh.Append(*Primitives::Box(size, color),
              Matrix4x4::TRS(base + turn * Vector3(0, size.y * 0.5f, 0), turn, Vector3::one()));
}

void MeshKit::Flat(float x0, float z0, float x1, float z1, float y, engine::Color color) {
  // Pass the lower corner first, because the differences become the plane's size.
  mesh.Append(*Primitives::Plane({x1 - x0, z1 - z0}, color),
              Matrix4x4::Translate({(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}));
}

void MeshKit::Panel(Vector3 centre, Vector3 out, float width, float height, engine::Color color) {
  // The quad faces -z; turn it so that side looks along `out`.
  Quaternion turn = Quaternion::Euler(0, std::atan2(-out.x, -out.z) * engine::Mathf::Rad2Deg, 0);
  // Only the heading of `out` counts: (1, 0, 0) gives a turn of -90 degrees.
  mesh.Append(*Primitives::Quad({width, height}, color),
              Matrix4x4::TRS(centre + Vector3(0, height * 0.5f, 0), turn, Vector3::one()));
}

void MeshKit::Cylinder(Vector3 base, float radius, float height, int segments, engine::Color color) {
  mesh.Append(*Primitives::Cylinder(radius, height, segments, color),
              Matrix4x4::Translate(base + Vector3(0, height * 0.5f, 0)));
}

// The radii are doubled because the unit sphere has radius 0.5: a radius of 1.5 becomes a scale of
// 3.
void MeshKit::Sphere(Vector3 centre, Vector3 radii, engine::Color color) {
  // Subdivision 1 keeps the faceted low-poly look of the characters.
  mesh.Append(*Primitives::Icosphere(0.5f, 1, color), Matrix4x4::TRS(centre, Quaternion::identity(), radii * 2.0f));
}

}  // namespace content
