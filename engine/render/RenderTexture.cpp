/*
 * Sets up the GPU-made texture and takes in read-backs; a delivery ends the request even if
 * SetPixels refuses it, but only accepted pixels raise the count.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : Texture(width, height, Color::clear(), GpuMade{}) {
  wrapMode = TextureWrapMode::Clamp;
}

void RenderTexture::ReceiveReadBack(std::vector<uint8_t> rgba) {
  readBackPending_ = false;
  if (SetPixels(std::move(rgba))) ++readBackCount_;
}

}  // namespace engine
