#pragma once
// The one texture every glyph is drawn from: packs rasterised glyphs and finds them again.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"

namespace engine {

struct AtlasGlyph {
  Rect uv;                    // v up; empty for a glyph with no pixels
  int width = 0, height = 0;  // device pixels
  int left = 0, top = 0;      // device pixels from the pen to the bitmap's left and top edges
  bool empty() const { return width == 0 || height == 0; }
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;  // texels a side: room for a few thousand glyphs at UI sizes
  static constexpr int kPadding = 1;  // clear texels around each glyph, so bilinear sampling never bleeds

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Goes up each time the atlas is cleared; every glyph placed before is gone.
  uint64_t generation() const { return generation_; }

  const AtlasGlyph* Find(uint64_t key) const;
  // Places the bitmap, clearing the atlas first when it has no room (the generation goes up).
  // Null only for a bitmap bigger than the whole atlas.
  const AtlasGlyph* Add(uint64_t key, const GlyphBitmap& bitmap);
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  bool Pack(int width, int height, int& x, int& y);
  void Clear();

  struct Packer;
  std::unique_ptr<Packer> packer_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  uint64_t generation_ = 1;
};

}  // namespace engine
