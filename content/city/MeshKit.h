#pragma once
// Helpers that append placed, coloured primitives to one mesh, so a whole building or a street
// network becomes a single mesh drawn in one call.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace content {

class MeshKit {
 public:
  explicit MeshKit(engine::Mesh& target) : mesh(target) {}

  // A box whose bottom face is centred on `base`, turned `yaw` degrees about the up axis.
  void Box(engine::Vector3 base, engine::Vector3 size, engine::Color color, float yaw = 0);
  // A flat upward rectangle at height y spanning (x0, z0)..(x1, z1).
  void Flat(float x0, float z0, float x1, float z1, float y, engine::Color color);
  // An upright rectangle seen only from the side `out` points to (facades seen from inside a
  // building vanish with its walls instead of floating in the air); `centre` is its bottom middle.
  void Panel(engine::Vector3 centre, engine::Vector3 out, float width, float height, engine::Color color);
  void Cylinder(engine::Vector3 base, float radius, float height, int segments, engine::Color color);
  void Sphere(engine::Vector3 centre, engine::Vector3 radii, engine::Color color);

 private:
  engine::Mesh& mesh;
};

}  // namespace content
