#pragma once
// Turns one SVG file into straight-alpha RGBA pixels at a chosen number of device pixels per reference pixel.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct RasterImage {
  int width = 0;  // device pixels
  int height = 0;
  Vector2 referenceSize;      // the document's own width and height, reference pixels
  std::vector<uint8_t> rgba;  // straight (not premultiplied) alpha, rows from the top down
};

// `scale` is device pixels per reference pixel, 0.1..8 (outside is clamped). The document must give
// its width and height in absolute units. Empty, with the reason in `error`, when the file is missing,
// is not SVG, or does not render.
std::optional<RasterImage> RasterizeSvg(const std::filesystem::path& file, float scale, std::string& error);

// The device size a reference size takes at `scale`: rounded, at least one pixel.
int DevicePixels(float reference, float scale);

}  // namespace engine
