/*
 * Turns 2D outlines into flat two-layer meshes and registers one template per marker shape.
 * MarkerOutline gives the points, AddLayer lays them on the ground plane and fills them, and
 * MarkerMesh calls it twice, for a larger dark rim and a white face just above. The layers share
 * the same vertex, colour and index arrays, so each call appends after what is there. SetUpMarkers
 * walks the shapes by enum value and fills the generator's list in that order.
 */
#include "content/effects/MarkerTemplates.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/app/PathE.h"
#include "game/presentation/EffectGenerator.h"
#include "game/presentation/LeaderMarker.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using game::MarkerShape;

constexpr float kRadius = 0.55f;      // units: about a leader's shoulder width
constexpr float kRimScale = 1.25f;    // the dark rim's outline against the white face's
constexpr float kFaceHeight = 0.05f;  // units the face lies above its rim, so it is never hidden by it
constexpr float kRingHole = 0.55f;    // inner radius of the ring, as a share of the outer

// Indexed by the enum's value, so the order must match MarkerShape. The names also form the
// template paths.
constexpr const char* kNames[game::kMarkerShapeCount] = {"Circle", "Triangle", "Square", "Diamond", "Star",
                                                         "Cross",  "Heart",    "Ring",   "Hexagon"};

// Corners run counter-clockwise from startDegrees, where 90 is forward: three corners from 90 lie
// at 90, 210 and 330 degrees.
std::vector<Vector2> Regular(int corners, float startDegrees, float radius = 1) {
  std::vector<Vector2> points;
  for (int i = 0; i < corners; ++i) {
    float a = (startDegrees + 360.0f * i / corners) * std::numbers::pi_v<float> / 180.0f;
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

std::vector<Vector2> Star() {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    float a = (90.0f + 36.0f * i) * std::numbers::pi_v<float> / 180.0f;
    // Even points are tips at radius 1 and odd ones are notches at 0.45, so the star starts with a
    // tip pointing forward.
    float r = i % 2 ? 0.45f : 1.0f;
    points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

std::vector<Vector2> Cross() {
  const float w = 0.34f;
  return {{w, -1}, {w, -w}, {1, -w}, {1, w}, {w, w}, {w, 1}, {-w, 1}, {-w, w}, {-1, w}, {-1, -w}, {-w, -w}, {-w, -1}};
}

std::vector<Vector2> Heart() {
  std::vector<Vector2> points;
  for (int i = 0; i < 32; ++i) {
    float t = -2 * std::numbers::pi_v<float> * i / 32;  // this parametrisation runs clockwise
    // A whole-number exponent lets pow keep the sign of a negative sine, which gives the left half
    // of the heart.
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The shift centres the heart on the origin, from which the fan is drawn: y runs from -17 to
    // about 12, which becomes about -0.85 to 0.85.
    points.push_back({x / 17.0f, (y + 2.5f) / 17.0f});
  }
  return points;
}

Vector3 Ground(Vector2 p, float scale, float height) { return {p.x * scale * kRadius, height, p.y * scale * kRadius}; }

// Both windings, so the face shows whichever way the renderer culls.
void AddTriangle(std::vector<uint32_t>& triangles, uint32_t a, uint32_t b, uint32_t c) {
  triangles.insert(triangles.end(), {a, b, c, a, c, b});
}

// Fills the outline from its centre, or for the ring the band between it and its hole.
void AddLayer(MarkerShape shape, float scale, float height, Color color, std::vector<Vector3>& vertices,
              std::vector<Color>& colors, std::vector<uint32_t>& triangles) {
  const std::vector<Vector2> outline = MarkerOutline(shape);
  const auto n = static_cast<uint32_t>(outline.size());
  // Indices are offset by the vertices already there, so the second layer does not refer to the
  // first one's points.
  const auto first = static_cast<uint32_t>(vertices.size());
  if (shape == MarkerShape::Ring) {
    // The rim's hole is smaller than the face's, so the dark edge shows inside the ring too.
    float hole = kRingHole * (scale > 1 ? 0.8f : 1.0f);
    for (const Vector2& p : outline) {
      vertices.push_back(Ground(p, scale, height));
      vertices.push_back(Ground(p, hole, height));
    }
    for (uint32_t i = 0; i < n; ++i) {
      // Wraps to the first point so that the last quad closes the band. Outer points sit at even
      // offsets and inner ones at odd offsets.
      uint32_t j = (i + 1) % n;
      AddTriangle(triangles, first + 2 * i, first + 2 * j, first + 2 * i + 1);
      AddTriangle(triangles, first + 2 * j, first + 2 * j + 1, first + 2 * i + 1);
    }
  } else {
    vertices.push_back(Ground({0, 0}, scale, height));
    for (const Vector2& p : outline) vertices.push_back(Ground(p, scale, height));
    for (uint32_t i = 0; i < n; ++i) AddTriangle(triangles, first, first + 1 + i, first + 1 + (i + 1) % n);
  }
  // Only the newly added vertices take this colour; those of an earlier layer keep theirs.
  colors.resize(vertices.size(), color);
}

std::shared_ptr<engine::Mesh> MarkerMesh(MarkerShape shape) {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<uint32_t> triangles;
  AddLayer(shape, kRimScale, 0, Color::FromBytes(0x1B, 0x1B, 0x22), vertices, colors, triangles);
  AddLayer(shape, 1, kFaceHeight, Color::white(), vertices, colors, triangles);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::string("marker ") + kNames[static_cast<int>(shape)];
  const size_t count = vertices.size();
  mesh->set_vertices(std::move(vertices));
  // Set by hand: every triangle exists in both windings, so normals averaged from the faces would
  // cancel out.
  mesh->set_normals(std::vector<Vector3>(count, Vector3(0, 1, 0)));
  mesh->set_colors(std::move(colors));
  mesh->set_triangles(std::move(triangles));
  return mesh;
}

}  // namespace

std::vector<Vector2> MarkerOutline(MarkerShape shape) {
  switch (shape) {
    case MarkerShape::Circle: return Regular(28, 90);
    case MarkerShape::Triangle: return Regular(3, 90, 1.1f);
    // Starting at 45 degrees puts the sides, not the corners, along the axes.
    case MarkerShape::Square: return Regular(4, 45, 1.05f);
    case MarkerShape::Diamond: {
      std::vector<Vector2> points = Regular(4, 90, 1.1f);
      for (Vector2& p : points) p.x *= 0.7f;
      return points;
    }
    case MarkerShape::Star: return Star();
    case MarkerShape::Cross: return Cross();
    case MarkerShape::Heart: return Heart();
    // The same outline as the circle; AddLayer cuts the hole.
    case MarkerShape::Ring: return Regular(28, 90);
    case MarkerShape::Hexagon: return Regular(6, 0);
  }
  return {};
}

void SetUpMarkers(game::EffectGenerator& generator) {
  auto material = std::make_shared<engine::Material>(engine::Shader::Find(engine::BuiltinShaders::kLit), "Marker");
  // Clearing first keeps a repeated call from appending a second set, so that a marker's index
  // stays equal to its shape's value.
  generator.markers.clear();
  for (int i = 0; i < game::kMarkerShapeCount; ++i) {
    const auto shape = static_cast<MarkerShape>(i);
    std::string path = game::PathE::toEffectDir(std::string("Marker") + kNames[i]);
    engine::Resources::RegisterTemplate(path, [shape, material](engine::SceneObject& root) {
      auto* renderer = root.AddComponent<engine::MeshRenderer>();
      renderer->set_mesh(MarkerMesh(shape));
      renderer->set_sharedMaterial(material);
      root.AddComponent<game::LeaderMarker>()->shape = shape;
    });
    generator.markers.emplace_back(engine::Resources::Load(path));
  }
}

}  // namespace content
