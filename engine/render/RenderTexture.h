#pragma once
// A picture a camera draws into (colour and depth on the GPU), shown by materials and sprites like
// any other texture; its CPU pixels hold the last read-back, for copying a rendered picture elsewhere.

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  // Width and height 1..8192 (outside is logged and clamped). Starts clear. filterMode and wrapMode
  // are read when the GPU picture is first made. A sprite shows it with uv {0, 0, 1, 1}.
  RenderTexture(int width, int height);

  // Copy the GPU picture into the CPU pixels (GetPixel, pixels()) once the frame's cameras have drawn
  // into it. One-off: the copy makes the CPU wait for the GPU.
  void RequestReadBack() { readBackPending_ = true; }
  bool readBackPending() const { return readBackPending_; }
  // Read-backs completed so far; a caller waiting for its copy watches this change.
  int readBackCount() const { return readBackCount_; }
  // The pipeline's half of a read-back: bottom-up RGBA rows of the whole picture.
  void ReceiveReadBack(std::vector<uint8_t> rgba);

 private:
  bool readBackPending_ = false;
  int readBackCount_ = 0;
};

}  // namespace engine
