#pragma once
// The interface's pictures: SVG files rasterised at the canvas's scale, packed into atlas pages and
// registered in SpriteLibrary under their resource paths; rebuilt when the scale moves far enough.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/sprites/SpriteManifest.h"

namespace engine {

class SpriteAtlas {
 public:
  static constexpr int kPageSize = 2048;  // pixels a side of one atlas page
  // Pixels around each picture, filled with copies of its edge so bilinear sampling (and the first
  // mipmap) never pulls in a neighbour.
  static constexpr int kPadding = 2;
  // A new scale within this fraction of the built one keeps the current pictures.
  static constexpr float kRescaleTolerance = 0.1f;
  // Pages built from now on drop their pixels once on the GPU (Texture::releasePixelsOnUpload), for a
  // process that keeps one GL context for its life; off where windows open one after another.
  static inline bool releasePagePixels = false;

  // Rasterises every source at `scale` device pixels per reference pixel (0.1..8), packs them and
  // registers each as a Sprite. A source that fails (missing file, broken SVG, too large) is logged
  // with its file and skipped. Returns how many were registered. A sprite this atlas built before
  // under the same path is updated in place (texture and uv), so whoever holds it draws the new
  // pixels without looking it up again.
  int Build(std::vector<SpriteSource> sources, float scale);
  // Builds again at `scale` when it differs from the built scale by more than kRescaleTolerance;
  // true when it did.
  bool Rescale(float scale);

  float scale() const { return scale_; }
  const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }
  std::vector<std::shared_ptr<const Sprite>> sprites() const { return {sprites_.begin(), sprites_.end()}; }
  // Writes one page as PNG (for a look at the art); false with the reason in `error`, also when the
  // page has dropped its pixels.
  bool SavePage(size_t page, const std::filesystem::path& file, std::string& error) const;

 private:
  std::vector<SpriteSource> sources_;
  float scale_ = 0;
  std::vector<std::shared_ptr<Texture>> pages_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
