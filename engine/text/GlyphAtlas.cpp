/*
 * Stores rasterised glyphs as white texels with their coverage in alpha, packed into one texture
 * and found again by a 64-bit key. Add asks Pack for room and, when there is none, clears the
 * atlas and tries once more. Clear empties the map, the packer and the texels together and raises
 * the generation, so pointers and texture coordinates taken under an earlier generation are stale.
 */
#include "engine/text/GlyphAtlas.h"

#include <stb/stb_rect_pack.h>

namespace engine {

namespace {
// Clear texels are white too, so bilinear sampling at a glyph's edge fades its alpha, not its colour.
constexpr Color kBlank{1, 1, 1, 0};
}  // namespace

// The context keeps pointers into `nodes`, so that vector must not reallocate while the context is
// in use. One node per texel of width lets stb pack without running short of nodes.
struct GlyphAtlas::Packer {
  stbrp_context context{};
  std::vector<stbrp_node> nodes = std::vector<stbrp_node>(kSize);
  void Reset() { stbrp_init_target(&context, kSize, kSize, nodes.data(), static_cast<int>(nodes.size())); }
};

GlyphAtlas::GlyphAtlas()
    : packer_(std::make_unique<Packer>()),
      texture_(std::make_shared<Texture>(kSize, kSize, kBlank, TextureFormat::Alpha8)) {
  texture_->name = "GlyphAtlas";
  texture_->wrapMode = TextureWrapMode::Clamp;
  texture_->filterMode = FilterMode::Bilinear;
  packer_->Reset();
}

GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph* GlyphAtlas::Find(uint64_t key) const {
  auto it = glyphs_.find(key);
  return it == glyphs_.end() ? nullptr : &it->second;
}

bool GlyphAtlas::Pack(int width, int height, int& x, int& y) {
  stbrp_rect rect{};
  rect.w = width;
  rect.h = height;
  if (!stbrp_pack_rects(&packer_->context, &rect, 1) || !rect.was_packed) return false;
  x = rect.x;
  y = rect.y;
  return true;
}

void GlyphAtlas::Clear() {
  glyphs_.clear();
  packer_->Reset();
  texture_->Fill(kBlank);
  ++generation_;
}

const AtlasGlyph* GlyphAtlas::Add(uint64_t key, const GlyphBitmap& bitmap) {
  AtlasGlyph glyph;
  glyph.left = bitmap.left;
  glyph.top = bitmap.top;
  if (bitmap.width > 0 && bitmap.height > 0) {
    int w = bitmap.width + 2 * kPadding, h = bitmap.height + 2 * kPadding;
    // Checked before packing, so a bitmap that could never fit does not cost the atlas its glyphs.
    if (w > kSize || h > kSize) return nullptr;
    int x = 0, y = 0;
    if (!Pack(w, h, x, y)) {
      Clear();
      if (!Pack(w, h, x, y)) return nullptr;
    }
    x += kPadding;
    y += kPadding;
    // Bitmap rows run top down, texture rows bottom up.
    for (int row = 0; row < bitmap.height; ++row) {
      // For a 10-row bitmap at y = 5, row 0 goes to texel row 14 and row 9 to texel row 5.
      int ty = y + bitmap.height - 1 - row;
      const uint8_t* coverage = bitmap.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width);
      for (int col = 0; col < bitmap.width; ++col) {
        if (coverage[col] != 0) texture_->SetPixel(x + col, ty, Color::FromBytes(255, 255, 255, coverage[col]));
      }
    }
    constexpr float inv = 1.0f / kSize;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.uv = {static_cast<float>(x) * inv, static_cast<float>(y) * inv, static_cast<float>(bitmap.width) * inv,
                static_cast<float>(bitmap.height) * inv};
  }
  return &(glyphs_[key] = glyph);
}

}  // namespace engine
