#pragma once
// Triangle geometry built in code: positions with optional normals, colours and uvs, and indices.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  // A copy is a new mesh with its own id, so GPU copies never mix the two up.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }

  // Setting the vertices drops attributes whose length no longer matches.
  void set_vertices(std::vector<Vector3> vertices);
  // Each attribute must have one entry per vertex (or be empty); false and logged otherwise.
  bool set_normals(std::vector<Vector3> normals);
  bool set_colors(std::vector<Color> colors);
  bool set_uv(std::vector<Vector2> uv);
  // Three indices per triangle, each below the vertex count; false and logged otherwise.
  bool set_triangles(std::vector<uint32_t> triangles);

  // Flat-shaded look: a vertex's normal is the area-weighted sum of its triangles' normals.
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }

  // Adds another mesh placed by `transform` (colours default to white, uvs to zero), so content
  // can build one low-poly model out of primitives.
  void Append(const Mesh& other, const Matrix4x4& transform = Matrix4x4::identity());
  // Multiplies every vertex colour (white where none) by `tint`.
  void Tint(Color tint);
  void Clear();

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  // Unique for the life of the process; never reused.
  uint64_t id() const { return id_; }
  // Bumped by every change, so the GPU copy knows when to upload again.
  uint64_t version() const { return version_; }

 private:
  void Changed();
  void RecalculateBounds();

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace engine
