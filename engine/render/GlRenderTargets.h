#pragma once
// The framebuffers behind RenderTextures (a colour texture and a depth buffer each), made on first
// use, read back on request and dropped when unused for a while. Needs a current GL context.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTexture.h"

namespace engine {

class GlRenderTargets {
 public:
  GlRenderTargets() = default;
  ~GlRenderTargets();
  GlRenderTargets(const GlRenderTargets&) = delete;
  GlRenderTargets& operator=(const GlRenderTargets&) = delete;

  // Directs drawing into the target (making its framebuffer on first use); false when the driver
  // refuses the framebuffer (logged once); that camera then draws nothing.
  bool Bind(const std::shared_ptr<RenderTexture>& target, int frame);
  // Directs drawing back to the screen.
  void BindScreen();
  // Completes the read-backs asked of targets drawn since the last call; call after the frame's
  // target cameras, when every one of them has drawn.
  void CompleteReadBacks();
  // The colour texture to sample for a render target: transparent until a camera draws into it.
  unsigned ColorTexture(const Texture& target, int frame);
  // Frees targets nothing drew or sampled for `unusedFrames` frames.
  void Evict(int frame, int unusedFrames);

 private:
  struct Target {
    unsigned framebuffer = 0, color = 0, depth = 0;
    bool failed = false;
    int lastUsedFrame = 0;
  };
  Target& Ensure(const Texture& target, int frame);
  static void Free(Target& t);

  std::unordered_map<uint64_t, Target> targets_;
  std::vector<std::shared_ptr<RenderTexture>> drawn_;
};

}  // namespace engine
