#pragma once
// Builders of simple meshes centred on the origin, from which content assembles its low-poly models.

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
 public:
  // Faceted box; size in world units, each > 0.
  static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one(), Color color = Color::white());
  // Upright square in the x-y plane facing -z (towards a camera looking along +z).
  static std::shared_ptr<Mesh> Quad(Vector2 size = Vector2::one(), Color color = Color::white());
  // Square in the x-z plane facing up: floors, streets, shadows.
  static std::shared_ptr<Mesh> Plane(Vector2 size = Vector2::one(), Color color = Color::white());
  // Upright, capped; segments 3..128 around.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 16,
                                        Color color = Color::white());
  // Subdivided icosahedron with smooth normals; subdivisions 0..5 (20 * 4^n triangles).
  static std::shared_ptr<Mesh> Icosphere(float radius = 0.5f, int subdivisions = 2, Color color = Color::white());
  // Upright, total height >= 2 * radius; segments 4..128 around.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16,
                                       Color color = Color::white());
};

}  // namespace engine
