/*
 * Shapes text with HarfBuzz and renders glyphs with FreeType, both reading one block of font bytes
 * held by Impl. Load builds the Impl, and the constructor then takes the em-based metrics and
 * ASCII coverage from the HarfBuzz font. Shape yields glyph indices and positions in ems, and
 * Rasterise turns such an index into coverage at a pixel size. Both reuse state in Impl (buffer,
 * stroker, current size), so calls on one face must not overlap.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// One FreeType library for every face; it lives while any face does.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
  // Weak, so the static itself keeps nothing alive: after the last Impl lets go, lock() comes back
  // empty and the next call initialises a new library.
  static std::weak_ptr<FT_LibraryRec_> shared;
  if (auto library = shared.lock()) return library;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) return nullptr;
  std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  shared = library;
  return library;
}

// tan(12°), the slant FreeType's own oblique uses, in 16.16.
constexpr FT_Fixed kSlant = 0x0366A;

}  // namespace

struct FontFace::Impl {
  std::shared_ptr<FT_LibraryRec_> library;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  hb_buffer_t* buffer = nullptr;
  FT_Face ftFace = nullptr;
  FT_Stroker stroker = nullptr;
  float unitsPerEm = 1000;
  // 0 means no size has been set yet; requests are above 0, so the first Rasterise sets one.
  int currentPixelSize = 0;

  // Also runs on an Impl that Load left half built, hence the null checks. The stroker and face go
  // before the library, whose member is released after this body, and the blob goes last because
  // the face reads its bytes.
  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    if (ftFace) FT_Done_Face(ftFace);
    if (buffer) hb_buffer_destroy(buffer);
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (blob) hb_blob_destroy(blob);
  }
};

// No scale is set on hbFont, so its extents are in font units. With 1000 units per em, ascender
// 950, descender -250 and gap 0 become 0.95, 0.25 and a line height of 1.2.
FontFace::FontFace(std::unique_ptr<Impl> impl, std::string path) : impl_(std::move(impl)), path_(std::move(path)) {
  hb_font_extents_t extents{};
  if (hb_font_get_h_extents(impl_->hbFont, &extents)) {
    float em = impl_->unitsPerEm;
    metrics_.ascender = static_cast<float>(extents.ascender) / em;
    metrics_.descender = static_cast<float>(-extents.descender) / em;
    metrics_.lineHeight = static_cast<float>(extents.ascender - extents.descender + extents.line_gap) / em;
    // A face with a degenerate line height gets the FaceMetrics defaults as a whole, not a mix of
    // both.
    if (!(metrics_.lineHeight > 0.1f)) metrics_ = FaceMetrics{};
  }
  for (char32_t c = 0; c < ascii_.size(); ++c) {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the "missing glyph" box, so a mapping to it counts as not covered.
    ascii_[c] = hb_font_get_nominal_glyph(impl_->hbFont, c, &glyph) && glyph != 0;
  }
}

FontFace::~FontFace() = default;

// Any early return frees what was built so far through ~Impl. The same collectionIndex must reach
// FreeType and HarfBuzz, or glyph indices from Shape would name other glyphs in Rasterise.
std::unique_ptr<FontFace> FontFace::Load(const std::string& path, int collectionIndex) {
  auto impl = std::make_unique<Impl>();
  impl->library = SharedLibrary();
  if (!impl->library) return nullptr;
  impl->blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!impl->blob) return nullptr;
  unsigned length = 0;
  const char* data = hb_blob_get_data(impl->blob, &length);
  // FreeType reads the same mapped bytes HarfBuzz shapes from, so the file is loaded once.
  if (length == 0 || FT_New_Memory_Face(impl->library.get(), reinterpret_cast<const FT_Byte*>(data),
                                        static_cast<FT_Long>(length), collectionIndex, &impl->ftFace) != 0) {
    return nullptr;
  }
  // Bitmap-only fonts are refused because Rasterise works on outlines.
  if (!FT_IS_SCALABLE(impl->ftFace)) return nullptr;
  impl->hbFace = hb_face_create(impl->blob, static_cast<unsigned>(collectionIndex));
  impl->hbFont = hb_font_create(impl->hbFace);
  impl->unitsPerEm = static_cast<float>(std::max(1u, hb_face_get_upem(impl->hbFace)));
  impl->buffer = hb_buffer_create();
  // hb_buffer_create reports failure through an inert buffer, not null, so a null check would miss
  // it.
  if (!hb_buffer_allocation_successful(impl->buffer)) return nullptr;
  if (FT_Stroker_New(impl->library.get(), &impl->stroker) != 0) return nullptr;
  return std::unique_ptr<FontFace>(new FontFace(std::move(impl), path));
}

bool FontFace::HasGlyph(char32_t codePoint) const {
  if (codePoint < ascii_.size()) return ascii_[codePoint];
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(impl_->hbFont, codePoint, &glyph) && glyph != 0;
}

// Clusters count from 0 within this `text`, even when `out` already holds glyphs from earlier
// calls.
void FontFace::Shape(const char32_t* text, size_t length, std::vector<ShapedGlyph>& out) {
  hb_buffer_t* buffer = impl_->buffer;
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text), static_cast<int>(length), 0,
                      static_cast<int>(length));
  // Lines are laid out left to right; scripts are guessed so Latin kerning and ligatures apply.
  hb_buffer_guess_segment_properties(buffer);
  // Must follow the guess, which would pick right to left for scripts such as Arabic.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_shape(impl_->hbFont, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  float perUnit = 1 / impl_->unitsPerEm;
  for (unsigned i = 0; i < count; ++i) {
    // After hb_shape `codepoint` holds a glyph index, no longer a character. An advance of 1024 at
    // 2048 units per em gives 0.5.
    out.push_back({infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) * perUnit,
                   static_cast<float>(positions[i].x_offset) * perUnit,
                   static_cast<float>(positions[i].y_offset) * perUnit});
  }
}

// Styles the outline in the face's slot, then strokes and renders a copy of it. `out` is written
// only once rendering has succeeded, so a false return leaves it as it was.
bool FontFace::Rasterise(const GlyphRaster& request, GlyphBitmap& out) {
  FT_Face face = impl_->ftFace;
  if (impl_->currentPixelSize != request.pixelSize) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(request.pixelSize)) != 0) return false;
    impl_->currentPixelSize = request.pixelSize;
  }
  // Light hinting only snaps vertically, so shapes keep the unhinted advances layout uses.
  if (FT_Load_Glyph(face, request.glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  // The strength is in 64ths of a pixel: at 24 pixels it is 64, one whole pixel; at 16 it is 42,
  // about two thirds.
  if (request.emboldened) FT_Outline_Embolden(&slot->outline, request.pixelSize * 64 / 24);
  if (request.slanted) {
    // x gains about 0.21 of y and y stays, so a point 10 pixels above the baseline moves about 2.1
    // pixels right.
    FT_Matrix shear{0x10000, kSlant, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }

  FT_Glyph glyph = nullptr;
  // The copy belongs to this function, so each exit from here on has to release it.
  if (FT_Get_Glyph(slot, &glyph) != 0) return false;
  if (request.outlineRadius > 0) {
    FT_Stroker_Set(impl_->stroker, static_cast<FT_Fixed>(std::lround(request.outlineRadius * 64)),
                   FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // The outer border alone, filled, is the glyph grown by the radius: drawn under the face it
    // shows as a clean ring with no seams inside the letter.
    if (FT_Glyph_StrokeBorder(&glyph, impl_->stroker, 0, 1) != 0) {
      FT_Done_Glyph(glyph);
      return false;
    }
  }
  // The last argument frees the outline glyph when the bitmap replaces it; on failure the outline
  // is still ours to free.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    FT_Done_Glyph(glyph);
    return false;
  }
  auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = bitmapGlyph->left;
  out.top = bitmapGlyph->top;
  out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
  for (int row = 0; row < out.height; ++row) {
    // Source rows are `pitch` bytes apart, which can exceed the width, while `coverage` is packed
    // without gaps.
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    for (int x = 0; x < out.width; ++x) {
      // One-bit rows store the leftmost pixel in the top bit: x = 10 reads bit 5 of byte 1 and
      // widens it to 0 or 255.
      uint8_t value = gray ? source[x] : ((source[x / 8] >> (7 - x % 8)) & 1) * 255;
      out.coverage[static_cast<size_t>(row) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] = value;
    }
  }
  FT_Done_Glyph(glyph);
  return true;
}

}  // namespace engine
