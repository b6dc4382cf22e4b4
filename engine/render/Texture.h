#pragma once
// An image made in code (8 bits a channel: RGBA, or coverage alone), sampled by materials.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };
// Alpha8 keeps one byte a pixel and samples as white with that alpha: a quarter of the memory, on
// the CPU and on the GPU, for pictures that are pure coverage (glyphs).
enum class TextureFormat { Rgba32, Alpha8 };

class Texture {
 public:
  // Width and height 1..8192; a size outside that is logged and clamped.
  Texture(int width, int height, Color fill = Color::white(), TextureFormat format = TextureFormat::Rgba32);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::string name;
  // For pictures nothing reads or changes once made: after its upload to the GPU the texture drops
  // its pixels from memory. GetPixel then reads clear and pixels() is empty; SetPixels brings them back.
  bool releasePixelsOnUpload = false;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
  // Row 0 is the bottom row (uv v = 0). Out-of-range pixels are ignored on write and read as clear.
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void Fill(Color c);
  // Alpha8 keeps only the alpha of what it is given and reads as white with that alpha.
  // Replaces every pixel at once: width * height * bytesPerPixel bytes (RGBA, or alpha), rows from
  // the bottom up. Any other size is logged and ignored (false).
  bool SetPixels(std::vector<uint8_t> rgba);
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool pixelsReleased() const { return released_; }
  // The pipeline's half of releasePixelsOnUpload, called once the pixels are on the GPU.
  void Uploaded() const;
  // Expires when the texture is destroyed: a GPU copy that is the only copy left lives as long.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

  // The GPU makes this texture's picture (a RenderTexture); its CPU pixels are only a read-back.
  bool isRenderTarget() const { return renderTarget_; }

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // A round spot fading from opaque white at the centre to clear at the rim: particles, blob shadows.
  static std::shared_ptr<Texture> SoftDisc(int size = 64);

 protected:
  struct GpuMade {};
  Texture(int width, int height, Color fill, GpuMade);

 private:
  bool renderTarget_ = false;
  TextureFormat format_;
  int width_;
  int height_;
  // Mutable for Uploaded only: dropping the pixels changes nothing a drawing shows.
  mutable std::vector<uint8_t> pixels_;
  mutable bool released_ = false;
  std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace engine
