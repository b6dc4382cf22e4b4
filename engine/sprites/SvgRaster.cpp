#include "engine/sprites/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 8;
// Larger than any interface picture should ever be; guards the surface allocation against a typo'd size.
constexpr double kMaxReferenceSide = 4096;
// Pixels of colour spread into the clear surroundings: covers bilinear sampling and the first mipmap.
constexpr int kBleedPasses = 2;

struct GObjectDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

std::string TakeMessage(GError* error, const char* fallback) {
  std::string text = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return text;
}

// cairo keeps native-endian 0xAARRGGBB words with the colour multiplied by alpha.
void Unpremultiply(const unsigned char* data, int stride, int width, int height, std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  uint8_t* o = out.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x, o += 4) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      auto channel = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
      o[0] = channel((p >> 16) & 0xff);
      o[1] = channel((p >> 8) & 0xff);
      o[2] = channel(p & 0xff);
      o[3] = static_cast<uint8_t>(a);
    }
  }
}

// Clear pixels take the colour of a visible neighbour (alpha stays 0). Bilinear sampling of straight
// alpha mixes the colours of neighbouring texels, so clear black ones would draw a dark fringe
// around every shape; each pass widens the coloured margin by a pixel.
void BleedIntoClearPixels(int width, int height, std::vector<uint8_t>& rgba, int passes) {
  std::vector<uint8_t> source;
  for (int pass = 0; pass < passes; ++pass) {
    source = rgba;
    auto at = [&](int x, int y) {
      return &source[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    };
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (at(x, y)[3] != 0 || (at(x, y)[0] | at(x, y)[1] | at(x, y)[2]) != 0) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const uint8_t* n = at(nx, ny);
            if (n[3] == 0 && (n[0] | n[1] | n[2]) == 0) continue;
            for (int c = 0; c < 3; ++c) sum[c] += n[c];
            ++count;
          }
        }
        if (count == 0) continue;
        uint8_t* d = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(sum[c] / count);
      }
    }
  }
}

}  // namespace

int DevicePixels(float reference, float scale) {
  return std::max(1, static_cast<int>(std::lround(reference * std::clamp(scale, kMinScale, kMaxScale))));
}

std::optional<RasterImage> RasterizeSvg(const std::filesystem::path& file, float scale, std::string& error) {
  scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, kMinScale, kMaxScale);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no such file";
    return std::nullopt;
  }
  GError* gerror = nullptr;
  std::unique_ptr<RsvgHandle, GObjectDeleter> handle(rsvg_handle_new_from_file(file.c_str(), &gerror));
  if (!handle) {
    error = TakeMessage(gerror, "not an SVG document");
    return std::nullopt;
  }
  double refWidth = 0, refHeight = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &refWidth, &refHeight) || !(refWidth > 0) ||
      !(refHeight > 0) || refWidth > kMaxReferenceSide || refHeight > kMaxReferenceSide) {
    error = "the document gives no usable width and height in pixels";
    return std::nullopt;
  }
  RasterImage image;
  image.referenceSize = {static_cast<float>(refWidth), static_cast<float>(refHeight)};
  image.width = DevicePixels(image.referenceSize.x, scale);
  image.height = DevicePixels(image.referenceSize.y, scale);

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = "no memory for a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " picture";
    return std::nullopt;
  }
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  // The whole device rectangle maps onto the reference rectangle, so rounding never crops an edge.
  cairo_scale(cr.get(), image.width / refWidth, image.height / refHeight);
  RsvgRectangle viewport{0, 0, refWidth, refHeight};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
    error = TakeMessage(gerror, "the document does not render");
    return std::nullopt;
  }
  cairo_surface_flush(surface.get());
  Unpremultiply(cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()), image.width,
                image.height, image.rgba);
  BleedIntoClearPixels(image.width, image.height, image.rgba, kBleedPasses);
  return image;
}

}  // namespace engine
