#pragma once
// Draws the interface over the finished 3D frame: screen-space triangles in a few batches, each with
// one image texture, the glyph atlas and an optional scissor rectangle. Whatever builds the
// interface hands its draw data in through the source; the pass knows nothing of elements.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class GlResources;
class Texture;

struct OverlayVertex {
  Vector2 position;  // drawable pixels, origin lower left
  Vector2 uv;
  Color color;
  float glyph = 0;  // 1: sample the batch's glyph atlas, 0: its image texture
};

struct OverlayBatch {
  const Texture* image = nullptr;   // nullptr draws plain colour
  const Texture* glyphs = nullptr;  // nullptr when the batch has no text
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clipped = false;
  Rect scissor;  // drawable pixels, when clipped
};

struct OverlayDrawData {
  std::vector<OverlayVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<OverlayBatch> batches;
  // Goes up whenever the vertices change, so a still interface is uploaded once.
  uint64_t version = 0;
};

class OverlayPass {
 public:
  // Called once per rendered frame, after the world; returns nullptr when there is nothing to draw.
  using Source = std::function<const OverlayDrawData*(int drawableWidth, int drawableHeight)>;
  static void SetSource(Source source);

  OverlayPass();
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;

  // Returns the number of draw calls issued.
  int Draw(GlResources& resources, int drawableWidth, int drawableHeight);

 private:
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, program_ = 0;
  int screenSize_ = -1, imageTexture_ = -1, glyphTexture_ = -1;
  bool failed_ = false;
  uint64_t uploaded_ = 0;
  size_t vertexCapacity_ = 0, indexCapacity_ = 0;
  void Build();
};

}  // namespace engine
