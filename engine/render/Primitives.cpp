/*
 * Generates simple solids and flat shapes centred on the origin. Each shape adds its vertices to a
 * Builder, joins them by index into triangles that are clockwise seen from outside, and has Build
 * move the arrays into a new mesh. Flat faces own their vertices, which keeps their edges hard,
 * while curved surfaces share vertices between neighbouring triangles so that shading runs
 * smoothly across them. Segment and subdivision counts are clamped, which bounds the size of the
 * result.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

struct Builder {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;

  // Returns the new vertex's index, for use in `indices`.
  uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // Corners in clockwise order as seen from the side the quad faces.
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }

  // Moves the arrays out, so a builder serves for one mesh.
  std::shared_ptr<Mesh> Build(const char* name, Color color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    // Read before the move below empties the array.
    size_t count = positions.size();
    // Vertices go in first, because the mesh checks the length of the attributes and the range of
    // the indices against them.
    mesh->set_vertices(std::move(positions));
    mesh->set_normals(std::move(normals));
    mesh->set_uv(std::move(uvs));
    mesh->set_colors(std::vector<Color>(count, color));
    mesh->set_triangles(std::move(indices));
    return mesh;
  }
};

// One face of the box: its normal and the two axes spanning it (u to the right, v up as seen from outside).
void BoxFace(Builder& b, Vector3 half, Vector3 n, Vector3 u, Vector3 v) {
  // The normal scaled by the half size is the face's centre: a normal of (0, 0, 1) with half sizes
  // (1, 2, 3) gives (0, 0, 3). A zero half size along the normal puts the face through the origin,
  // which Quad and Plane rely on.
  Vector3 c = Vector3::Scale(n, half);
  Vector3 du = Vector3::Scale(u, half), dv = Vector3::Scale(v, half);
  uint32_t i0 = b.Add(c - du - dv, n, {0, 0});
  uint32_t i1 = b.Add(c - du + dv, n, {0, 1});
  uint32_t i2 = b.Add(c + du + dv, n, {1, 1});
  uint32_t i3 = b.Add(c + du - dv, n, {1, 0});
  b.AddQuad(i0, i1, i2, i3);
}

// Rings of a sphere from the top pole (ring 0) to the bottom (ring `rings`); `stretch` moves the
// upper half up and the lower half down, which turns the sphere into a capsule.
std::shared_ptr<Mesh> LatLong(const char* name, float radius, float stretch, int segments, int rings, Color color) {
  Builder b;
  // `rings` must be even for this ring to lie on the equator, where a capsule is split.
  int half = rings / 2;
  for (int ring = 0; ring <= rings + (stretch > 0 ? 1 : 0); ++ring) {
    // With a stretch the equator appears twice, once for each half.
    int r = stretch > 0 && ring > half ? ring - 1 : ring;
    float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    float y = std::cos(theta), ringRadius = std::sin(theta);
    // With 4 rings and a stretch, six rows are made using r = 0, 1, 2, 2, 3, 4. The first three
    // move up and the rest down, and the gap between the two equators becomes the straight wall.
    float offset = ring <= half ? stretch : -stretch;
    // One vertex more than there are segments: the last lies where the first does but has u = 1
    // instead of 0, so a texture wraps without running backwards over the final segment.
    for (int s = 0; s <= segments; ++s) {
      float phi = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      Vector3 n{ringRadius * std::sin(phi), y, ringRadius * std::cos(phi)};
      b.Add(n * radius + Vector3{0, offset, 0}, n,
            {static_cast<float>(s) / static_cast<float>(segments),
             1 - static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  int ringCount = static_cast<int>(b.positions.size()) / (segments + 1);
  // At the poles a whole row falls on one point, so one triangle of each quad there has
  // practically no area.
  for (int ring = 0; ring + 1 < ringCount; ++ring) {
    for (int s = 0; s < segments; ++s) {
      uint32_t a = static_cast<uint32_t>(ring * (segments + 1) + s);
      uint32_t c = a + static_cast<uint32_t>(segments + 1);
      // Seen from outside, phi grows to the left.
      b.AddQuad(a, c, c + 1, a + 1);
    }
  }
  return b.Build(name, color);
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(Vector3 size, Color color) {
  Builder b;
  Vector3 h = size * 0.5f;
  // The second axis points right for a viewer outside the box. Someone in front of the forward
  // face looks back at it, so their right is left().
  BoxFace(b, h, Vector3::forward(), Vector3::left(), Vector3::up());
  BoxFace(b, h, Vector3::back(), Vector3::right(), Vector3::up());
  BoxFace(b, h, Vector3::right(), Vector3::forward(), Vector3::up());
  BoxFace(b, h, Vector3::left(), Vector3::back(), Vector3::up());
  BoxFace(b, h, Vector3::up(), Vector3::right(), Vector3::forward());
  BoxFace(b, h, Vector3::down(), Vector3::right(), Vector3::back());
  return b.Build("Box", color);
}

std::shared_ptr<Mesh> Primitives::Quad(Vector2 size, Color color) {
  Builder b;
  // A single face, wound to be seen from the back() side.
  BoxFace(b, {size.x / 2, size.y / 2, 0}, Vector3::back(), Vector3::right(), Vector3::up());
  return b.Build("Quad", color);
}

std::shared_ptr<Mesh> Primitives::Plane(Vector2 size, Color color) {
  Builder b;
  BoxFace(b, {size.x / 2, 0, size.y / 2}, Vector3::up(), Vector3::right(), Vector3::forward());
  return b.Build("Plane", color);
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments, Color color) {
  // Three is the fewest sides that enclose a volume.
  segments = Mathf::Clamp(segments, 3, 128);
  Builder b;
  float top = height / 2;
  // Vertices go in as pairs, top then bottom, so column s owns indices 2s and 2s + 1; the side
  // quads below depend on that order.
  for (int s = 0; s <= segments; ++s) {
    float phi = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 n{std::sin(phi), 0, std::cos(phi)};
    float u = static_cast<float>(s) / static_cast<float>(segments);
    b.Add(n * radius + Vector3{0, top, 0}, n, {u, 1});
    b.Add(n * radius - Vector3{0, top, 0}, n, {u, 0});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = static_cast<uint32_t>(2 * s);
    b.AddQuad(a, a + 1, a + 3, a + 2);
  }
  // The caps repeat the rim with their own vertices, because their normals point along the axis
  // and not outwards.
  for (float side : {1.0f, -1.0f}) {
    Vector3 n{0, side, 0};
    uint32_t centre = b.Add(n * top, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int s = 0; s <= segments; ++s) {
      float phi = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      b.Add({std::sin(phi) * radius, side * top, std::cos(phi) * radius}, n,
            {0.5f + std::sin(phi) / 2, 0.5f + std::cos(phi) / 2});
    }
    for (int s = 0; s < segments; ++s) {
      uint32_t a = first + static_cast<uint32_t>(s);
      // The rim runs clockwise seen from above and so anticlockwise from below, which is why the
      // bottom cap swaps its last two corners.
      if (side > 0) {
        b.indices.insert(b.indices.end(), {centre, a, a + 1});
      } else {
        b.indices.insert(b.indices.end(), {centre, a + 1, a});
      }
    }
  }
  return b.Build("Cylinder", color);
}

std::shared_ptr<Mesh> Primitives::Icosphere(float radius, int subdivisions, Color color) {
  // Each level turns one triangle into four, so 5 levels already give 20 * 1024 = 20480 triangles.
  subdivisions = Mathf::Clamp(subdivisions, 0, 5);
  // The golden ratio: with it, the twelve points below are the corners of a regular icosahedron.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                 {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (Vector3& p : points) p = p.normalized();
  std::vector<uint32_t> faces = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                 4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                 6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
  for (int level = 0; level < subdivisions; ++level) {
    // Two triangles share each edge and both ask for its midpoint. The map gives them the same
    // vertex, so the first level grows from 12 to 42 points, one for each of the 30 edges.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto midpoint = [&](uint32_t a, uint32_t b) {
      // Smaller index first, since the neighbouring triangle walks the same edge the other way.
      auto key = std::minmax(a, b);
      auto [it, inserted] = midpoints.try_emplace(key, static_cast<uint32_t>(points.size()));
      // Normalising pushes the midpoint out onto the unit sphere; without it the faces would only
      // be divided, not rounded.
      if (inserted) points.push_back(((points[a] + points[b]) * 0.5f).normalized());
      return it->second;
    };
    std::vector<uint32_t> next;
    for (size_t i = 0; i < faces.size(); i += 3) {
      uint32_t a = faces[i], b = faces[i + 1], c = faces[i + 2];
      uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
      // Three corner triangles and the middle one, all keeping the parent's winding.
      next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
    }
    faces = std::move(next);
  }
  Builder b;
  for (const Vector3& p : points) {
    // The points have unit length, so each also serves as its own normal. The angle around the
    // axis gives u and the height gives v, both from 0 to 1.
    b.Add(p * radius, p, {0.5f + std::atan2(p.x, p.z) / (2 * Mathf::PI), 0.5f + std::asin(p.y) / Mathf::PI});
  }
  // The indices stay valid because the points were added to an empty builder in their own order.
  b.indices = std::move(faces);
  return b.Build("Icosphere", color);
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, Color color) {
  segments = Mathf::Clamp(segments, 4, 128);
  // `height` includes both round ends: radius 0.5 and height 2 leave a stretch of 0.5 each way. A
  // height of twice the radius or less gives a plain sphere.
  float stretch = std::max(0.0f, height / 2 - radius);
  // Clearing the lowest bit makes the count even, as LatLong needs: 14 segments give 7, then 6.
  int rings = std::max(4, segments / 2) & ~1;
  return LatLong("Capsule", radius, stretch, segments, rings, color);
}

}  // namespace engine
