#pragma once
// One font file, loaded once: its glyph coverage, metrics, shaping and glyph rasterisation.

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ShapedGlyph {
  uint32_t glyph = 0;
  uint32_t cluster = 0;            // index of the first code point of the run this glyph shows
  float advance = 0;               // in ems (multiples of the font size)
  float offsetX = 0, offsetY = 0;  // ems, y up
};

struct FaceMetrics {
  float ascender = 0.8f;    // ems above the baseline
  float descender = 0.2f;   // ems below the baseline, positive
  float lineHeight = 1.2f;  // ems from one baseline to the next
};

// A glyph's coverage rasterised for the atlas, rows top to bottom.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // device pixels from the pen position to the bitmap's left and top edges
  std::vector<uint8_t> coverage;
};

struct GlyphRaster {
  uint32_t glyph = 0;
  int pixelSize = 16;       // em in device pixels, > 0
  float outlineRadius = 0;  // device pixels; > 0 rasterises the outline ring grown outwards by it
  bool emboldened = false;  // synthesised bold: the outline grows by a 24th of an em
  bool slanted = false;     // synthesised italic: a shear, top to the right
};

class FontFace {
 public:
  // Empty when the file is missing or no font; the caller logs and falls back. A collection (.ttc)
  // holds several faces: `collectionIndex` picks one, >= 0.
  static std::unique_ptr<FontFace> Load(const std::string& path, int collectionIndex = 0);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  bool HasGlyph(char32_t codePoint) const;
  const FaceMetrics& metrics() const { return metrics_; }
  // Shapes the code points left to right, appending to `out`; size independent (no hinting).
  void Shape(const char32_t* text, size_t length, std::vector<ShapedGlyph>& out);
  // False when the glyph cannot be rendered; an empty bitmap (a space) is true.
  bool Rasterise(const GlyphRaster& request, GlyphBitmap& out);

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl, std::string path);
  std::unique_ptr<Impl> impl_;
  std::string path_;
  FaceMetrics metrics_;
  std::bitset<128> ascii_;  // HasGlyph for the characters most text is made of, without a cmap lookup
};

}  // namespace engine
