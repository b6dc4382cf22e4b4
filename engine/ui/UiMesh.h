#pragma once
// The quads one graphic draws: four vertices each (lower left, upper left, upper right, lower right),
// so every shape the interface needs, down to a radial fill's wedges, batches the same way.

#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/OverlayPass.h"

namespace engine {

struct UiMesh {
  std::vector<OverlayVertex> vertices;  // a multiple of four

  void Clear() { vertices.clear(); }
  size_t quadCount() const { return vertices.size() / 4; }
  void AddQuad(const Rect& rect, const Rect& uv, Color color, float glyph = 0) {
    vertices.push_back({{rect.xMin(), rect.yMin()}, {uv.xMin(), uv.yMin()}, color, glyph});
    vertices.push_back({{rect.xMin(), rect.yMax()}, {uv.xMin(), uv.yMax()}, color, glyph});
    vertices.push_back({{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, color, glyph});
    vertices.push_back({{rect.xMax(), rect.yMin()}, {uv.xMax(), uv.yMin()}, color, glyph});
  }
  // Any four corners in the order above; a repeated corner makes a triangle.
  void AddQuad(const Vector2 (&p)[4], const Vector2 (&uv)[4], Color color) {
    for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], color, 0});
  }
};

}  // namespace engine
