/*
 * Holds a mesh's vertices, optional per-vertex attributes and triangle indices, and keeps them
 * consistent with each other. An attribute array is either empty or as long as the vertices, and
 * every index lies below the vertex count. The setters check against the current vertices, so
 * vertices must be set first. Each accepted change raises the version, by which a GPU copy holding
 * an older number can be recognised as stale. Bounds follow the vertices by themselves; normals
 * are rebuilt only on request.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Ids start at 1 and are not reused, so a new mesh is not mistaken for a destroyed one; the atomic
// counter lets meshes be created on several threads.
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy takes the data but its own id, since the two can change separately afterwards.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices_(other.vertices_),
      normals_(other.normals_),
      colors_(other.colors_),
      uv_(other.uv_),
      triangles_(other.triangles_),
      bounds_(other.bounds_),
      id_(NextMeshId()) {}

void Mesh::Changed() { ++version_; }

void Mesh::set_vertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  // Attributes survive when the count stays the same, as when vertices are only moved. Going from
  // 4 to 6 vertices drops them, and they must be set again.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  for (uint32_t index : triangles_) {
    if (index >= vertices_.size()) {
      Log::Error("render", "mesh '" + name + "': vertices removed under its triangles; triangles dropped");
      triangles_.clear();
      // Clearing the list invalidates the loop's iterators, so the loop must end here.
      break;
    }
  }
  RecalculateBounds();
  Changed();
}

template <class T>
static bool CheckLength(const std::string& mesh, const char* what, const std::vector<T>& values, size_t count) {
  // An empty array is accepted and removes the attribute.
  if (values.empty() || values.size() == count) return true;
  Log::Error("render", "mesh '" + mesh + "': " + std::to_string(values.size()) + " " + what + " for " +
                           std::to_string(count) + " vertices; ignored");
  return false;
}

bool Mesh::set_normals(std::vector<Vector3> normals) {
  if (!CheckLength(name, "normals", normals, vertices_.size())) return false;
  normals_ = std::move(normals);
  Changed();
  return true;
}

bool Mesh::set_colors(std::vector<Color> colors) {
  if (!CheckLength(name, "colours", colors, vertices_.size())) return false;
  colors_ = std::move(colors);
  Changed();
  return true;
}

bool Mesh::set_uv(std::vector<Vector2> uv) {
  if (!CheckLength(name, "uvs", uv, vertices_.size())) return false;
  uv_ = std::move(uv);
  Changed();
  return true;
}

bool Mesh::set_triangles(std::vector<uint32_t> triangles) {
  if (triangles.size() % 3 != 0) {
    Log::Error("render",
               "mesh '" + name + "': " + std::to_string(triangles.size()) + " indices is not whole triangles; ignored");
    return false;
  }
  // All indices are checked before anything is stored, so a refused list leaves the old triangles
  // in place.
  for (uint32_t index : triangles) {
    if (index >= vertices_.size()) {
      Log::Error("render", "mesh '" + name + "': index " + std::to_string(index) + " past " +
                               std::to_string(vertices_.size()) + " vertices; ignored");
      return false;
    }
  }
  triangles_ = std::move(triangles);
  Changed();
  return true;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(vertices_.size());
  // Writing i + 2 on the left avoids size() - 2, which would wrap around for an empty list.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Clockwise triangles face the viewer in this left-handed world.
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product's length is twice the triangle's area, so larger triangles weigh more in a
    // shared vertex's normal. A hard edge needs separate vertices on each side.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
  normals_ = std::move(normals);
  Changed();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex; starting from zero would pull the origin into the bounds.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::Append(const Mesh& other, const Matrix4x4& transform) {
  const size_t base = vertices_.size();
  const size_t added = other.vertices_.size();
  // Keep attributes aligned: an attribute either side lacks is filled with its default.
  bool withNormals = base == 0 ? !other.normals_.empty() : (!normals_.empty() || !other.normals_.empty());
  bool withColors = !colors_.empty() || !other.colors_.empty();
  bool withUv = !uv_.empty() || !other.uv_.empty();
  // Fills in the vertices already here before any are added, so the new values land at the right
  // indices.
  if (withNormals && normals_.size() != base) normals_.resize(base, Vector3::up());
  if (withColors && colors_.size() != base) colors_.resize(base, Color::white());
  if (withUv && uv_.size() != base) uv_.resize(base, Vector2::zero());

  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
  // normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the edge (1, -1, 0) stretched
  // to (2, -1, 0).
  Matrix4x4 normalMatrix = transform.inverse().transpose();
  for (size_t i = 0; i < added; ++i) {
    vertices_.push_back(transform.MultiplyPoint3x4(other.vertices_[i]));
    if (withNormals) {
      Vector3 n = other.normals_.empty() ? Vector3::up() : other.normals_[i];
      normals_.push_back(normalMatrix.MultiplyVector(n).normalized());
    }
    if (withColors) colors_.push_back(other.colors_.empty() ? Color::white() : other.colors_[i]);
    if (withUv) uv_.push_back(other.uv_.empty() ? Vector2::zero() : other.uv_[i]);
  }
  // The other mesh's indices count from its own first vertex: with 4 vertices here before, its
  // index 2 becomes 6.
  for (uint32_t index : other.triangles_) triangles_.push_back(static_cast<uint32_t>(base) + index);
  // Grown by the appended vertices only: meshes built from many parts appended one by one would
  // otherwise pay for every earlier part again on each append.
  if (added > 0) {
    // An empty mesh has no meaningful bounds yet, so the first appended vertex is the start.
    Vector3 lo = base == 0 ? vertices_[0] : bounds_.min(), hi = base == 0 ? vertices_[0] : bounds_.max();
    for (size_t i = base; i < vertices_.size(); ++i) {
      lo = Vector3::Min(lo, vertices_[i]);
      hi = Vector3::Max(hi, vertices_[i]);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  Changed();
}

void Mesh::Tint(Color tint) {
  // A mesh without colours starts from white, so it ends up with the tint itself; repeated tints
  // multiply together.
  if (colors_.size() != vertices_.size()) colors_.assign(vertices_.size(), Color::white());
  for (Color& c : colors_) c = c * tint;
  Changed();
}

// The name and id stay, and the version still rises, so the emptied mesh counts as a change to the
// same mesh.
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  Changed();
}

}  // namespace engine
