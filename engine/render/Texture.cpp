/*
 * Keeps an image as tightly packed bytes, bottom row first, and raises version_ with each write
 * that takes effect. The constructor settles the size, allocates the buffer and fills it. Once
 * Uploaded has dropped the pixels, SetPixel and Fill do nothing until SetPixels hands over a
 * complete new buffer.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr int kMaxSize = 8192;

uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Clamps before scaling, so out-of-range channels cannot wrap around; 0.5 becomes 127.5 and rounds
// to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

int CheckedSize(int size, const char* what) {
  if (size >= 1 && size <= kMaxSize) return size;
  Log::Error("render", std::string("texture ") + what + " " + std::to_string(size) + " outside 1.." +
                           std::to_string(kMaxSize) + "; clamped");
  // A width of 0 becomes 1 and 10000 becomes 8192, so the buffer is never empty at construction.
  return Mathf::Clamp(size, 1, kMaxSize);
}

}  // namespace

Texture::Texture(int width, int height, Color fill, TextureFormat format)
    : format_(format),
      width_(CheckedSize(width, "width")),
      height_(CheckedSize(height, "height")),
      id_(NextTextureId()) {
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()));
  Fill(fill);
}

// A delegating constructor cannot initialise members as well, so the flag is set in the body.
Texture::Texture(int width, int height, Color fill, GpuMade) : Texture(width, height, fill) { renderTarget_ = true; }

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || released_) return;
  // Pixel index times pixel size: in an RGBA texture 4 wide, pixel (2, 1) starts at byte (1 * 4 +
  // 2) * 4 = 24.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
             static_cast<size_t>(bytesPerPixel());
  if (format_ == TextureFormat::Alpha8) {
    pixels_[i] = ToByte(c.a);
    ++version_;
    return;
  }
  pixels_[i] = ToByte(c.r);
  pixels_[i + 1] = ToByte(c.g);
  pixels_[i + 2] = ToByte(c.b);
  pixels_[i + 3] = ToByte(c.a);
  ++version_;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || released_) return Color::clear();
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
             static_cast<size_t>(bytesPerPixel());
  if (format_ == TextureFormat::Alpha8) return Color::FromBytes(255, 255, 255, pixels_[i]);
  return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture::Fill(Color c) {
  if (released_) return;
  if (format_ == TextureFormat::Alpha8) {
    std::fill(pixels_.begin(), pixels_.end(), ToByte(c.a));
    ++version_;
    return;
  }
  uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  // The buffer length is a multiple of 4 here, so i % 4 always lines up with the channel.
  for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = bytes[i % 4];
  ++version_;
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
  const size_t expected =
      static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel());
  // A wrong size returns before anything changes, so the old pixels and version stay. A 2x2 RGBA
  // texture needs exactly 16 bytes.
  if (rgba.size() != expected) {
    Log::Error("render", "texture '" + name + "' given " + std::to_string(rgba.size()) + " bytes for " +
                             std::to_string(width_) + "x" + std::to_string(height_) + " pixels; ignored");
    return false;
  }
  pixels_ = std::move(rgba);
  released_ = false;
  ++version_;
  return true;
}

void Texture::Uploaded() const {
  if (!releasePixelsOnUpload || released_) return;
  // Assigning a fresh vector gives the memory back, where clear() would keep the capacity. The
  // version stays put because the picture itself has not changed.
  pixels_ = std::vector<uint8_t>();
  released_ = true;
}

std::shared_ptr<Texture> Texture::SoftDisc(int size) {
  auto texture = std::make_shared<Texture>(size, size, Color::clear());
  texture->name = "SoftDisc";
  texture->wrapMode = TextureWrapMode::Clamp;
  float centre = (static_cast<float>(texture->width()) - 1) / 2;
  for (int y = 0; y < texture->height(); ++y) {
    for (int x = 0; x < texture->width(); ++x) {
      // The extra half pixel puts the rim at the outer edge of the border pixels: for size 64 the
      // centre is 31.5 and x = 0 gives -31.5 / 32. It also avoids dividing by zero at size 1.
      float dx = (static_cast<float>(x) - centre) / (centre + 0.5f);
      float dy = (static_cast<float>(y) - centre) / (centre + 0.5f);
      float r = std::sqrt(dx * dx + dy * dy);
      float a = 1 - Mathf::Clamp01(r);
      // A smoothstep curve flattens the fade at both ends: 0.5 stays 0.5, while 0.25 drops to
      // about 0.16.
      texture->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  }
  return texture;
}

}  // namespace engine
