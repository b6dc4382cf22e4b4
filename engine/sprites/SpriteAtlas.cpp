/*
 * Turns a list of SVG sources into sprites that share a few texture pages. Build runs the stages
 * in order: rasterise, pack, copy the pixels into one buffer per page, point the sprites at their
 * pages, and last hand the buffers to the textures. It keeps the source list and the scale, so
 * Rescale can run the same stages again. SavePage reads a finished page back for as long as the
 * texture still holds its pixels.
 */
#include "engine/sprites/SpriteAtlas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/sprites/AtlasPacker.h"
#include "engine/sprites/SvgRaster.h"

namespace engine {

namespace {

// Copies `image` into a bottom-up RGBA page with its corner at (x, y), and repeats its outermost
// pixels across the padding around it.
void Blit(const RasterImage& image, int x, int y, int padding, int pageWidth, std::vector<uint8_t>& page) {
  // Starts `padding` pixels below and left of the corner, so `x` and `y` must be at least
  // `padding`. PackAtlas adds the same padding to its placements, which keeps the index inside the
  // page.
  for (int dy = -padding; dy < image.height + padding; ++dy) {
    // With a height of 10, dy = -2 is clamped to 0 and reads row 9, the picture's bottom row.
    int sourceRow = image.height - 1 - std::clamp(dy, 0, image.height - 1);  // image rows run top down
    for (int dx = -padding; dx < image.width + padding; ++dx) {
      int sourceColumn = std::clamp(dx, 0, image.width - 1);
      const uint8_t* s = &image.rgba[(static_cast<size_t>(sourceRow) * static_cast<size_t>(image.width) +
                                      static_cast<size_t>(sourceColumn)) *
                                     4];
      uint8_t* d =
          &page[(static_cast<size_t>(y + dy) * static_cast<size_t>(pageWidth) + static_cast<size_t>(x + dx)) * 4];
      std::copy(s, s + 4, d);
    }
  }
}

// A border that does not fit inside the picture would slice it inside out.
Vector4 CheckedBorder(const SpriteSource& source, Vector2 size) {
  const Vector4& b = source.border;
  // Left plus right must fit the width, and bottom plus top the height. An exact fit passes and
  // leaves a middle of no size.
  if (b.x + b.z <= size.x && b.y + b.w <= size.y) return b;
  Log::Error("ui", "sprite " + source.path + ": border wider than its " + std::to_string(std::lround(size.x)) + "x" +
                       std::to_string(std::lround(size.y)) + " picture; drawn unsliced");
  return {};
}

void Place(Sprite& sprite, const SpriteSource& source, const RasterImage& image, const AtlasPlacement& at,
           const std::shared_ptr<Texture>& page) {
  sprite.name = source.path;
  sprite.texture = page;
  auto w = static_cast<float>(page->width()), h = static_cast<float>(page->height());
  // Corner and size as fractions of the page, without the padding: a picture 100 pixels wide at x
  // = 2 on a 400-pixel page gets x = 0.005 and width 0.25.
  sprite.uv = {static_cast<float>(at.x) / w, static_cast<float>(at.y) / h, static_cast<float>(image.width) / w,
               static_cast<float>(image.height) / h};
  // Reference pixels, as the border is, so neither depends on the scale the page was built at.
  sprite.size = image.referenceSize;
  sprite.border = CheckedBorder(source, sprite.size);
}

}  // namespace

int SpriteAtlas::Build(std::vector<SpriteSource> sources, float scale) {
  sources_ = std::move(sources);
  scale_ = scale;
  std::vector<RasterImage> images;
  // `kept[i]` is the source of `images[i]`, which a failed file would otherwise put out of step.
  // The pointers hold because `sources_` is not changed again during the build.
  std::vector<const SpriteSource*> kept;
  for (const SpriteSource& source : sources_) {
    std::string error;
    std::optional<RasterImage> image = RasterizeSvg(source.file, scale, error);
    if (!image) {
      Log::Error("ui", "sprite " + source.path + " skipped: " + source.file.string() + ": " + error);
      continue;
    }
    images.push_back(std::move(*image));
    kept.push_back(&source);
  }
  std::vector<AtlasSize> sizes;
  for (const RasterImage& image : images) sizes.push_back({image.width, image.height});
  AtlasLayout layout = PackAtlas(sizes, kPageSize, kPadding);

  std::vector<std::vector<uint8_t>> pixels;
  pages_.clear();
  for (size_t p = 0; p < layout.pages.size(); ++p) {
    const AtlasSize& size = layout.pages[p];
    // Four bytes per pixel, zeroed so that gaps between pictures stay transparent.
    pixels.emplace_back(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4, 0);
    pages_.push_back(std::make_shared<Texture>(size.width, size.height, Color::clear()));
    pages_.back()->name = "UI atlas " + std::to_string(p);
    pages_.back()->wrapMode = TextureWrapMode::Clamp;
    pages_.back()->releasePixelsOnUpload = releasePagePixels;
  }
  // The old sprites, by path, so a rebuilt picture finds its existing object. Those not picked up
  // again are released by this atlas when the map goes.
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> previous;
  for (auto& sprite : sprites_) previous[sprite->name] = std::move(sprite);
  sprites_.clear();
  for (size_t i = 0; i < images.size(); ++i) {
    const AtlasPlacement& at = layout.placements[i];
    if (at.page < 0) {
      Log::Error("ui",
                 "sprite " + kept[i]->path + " skipped: " + kept[i]->file.string() + " is larger than an atlas page");
      continue;
    }
    const auto page = static_cast<size_t>(at.page);
    Blit(images[i], at.x, at.y, kPadding, layout.pages[page].width, pixels[page]);
    auto found = previous.find(kept[i]->path);
    auto sprite = found != previous.end() ? found->second : std::make_shared<Sprite>();
    Place(*sprite, *kept[i], images[i], at, pages_[page]);
    SpriteLibrary::Register(sprite->name, sprite);
    sprites_.push_back(std::move(sprite));
  }
  // Moves the buffers away, so it has to come after the last Blit.
  for (size_t p = 0; p < pages_.size(); ++p) pages_[p]->SetPixels(std::move(pixels[p]));
  return static_cast<int>(sprites_.size());
}

bool SpriteAtlas::Rescale(float scale) {
  // `scale_` is 0 until the first build, and the test for that also avoids dividing by it. Built
  // at 2, a scale of 2.1 keeps the pages and 2.5 rebuilds them.
  if (scale_ > 0 && std::fabs(scale / scale_ - 1) <= kRescaleTolerance) return false;
  // Build takes its list by value, so this passes a copy and `sources_` is not moved onto itself.
  Build(sources_, scale);
  return true;
}

bool SpriteAtlas::SavePage(size_t page, const std::filesystem::path& file, std::string& error) const {
  if (page >= pages_.size()) {
    error = "no atlas page " + std::to_string(page);
    return false;
  }
  const Texture& t = *pages_[page];
  if (t.pixelsReleased()) {
    error = "atlas page " + std::to_string(page) + " dropped its pixels once on the GPU";
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(t.width()) * 4;
  std::vector<uint8_t> topDown(t.pixels().size());
  // Page rows run bottom up and PNG rows top down: on a page 100 high, row 0 goes to row 99.
  for (int y = 0; y < t.height(); ++y) {
    std::copy_n(t.pixels().begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * rowBytes), rowBytes,
                topDown.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(t.height() - 1 - y) * rowBytes));
  }
  if (!stbi_write_png(file.c_str(), t.width(), t.height(), 4, topDown.data(), static_cast<int>(rowBytes))) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine
