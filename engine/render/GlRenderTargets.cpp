/*
 * Keeps one set of framebuffer, colour texture and depth buffer per render texture, keyed by the
 * texture's id. Bind and ColorTexture both go through Ensure, so whichever comes first makes the
 * GL objects, and each call renews the last-used frame that Evict checks. Bind also notes the
 * target in drawn_, which CompleteReadBacks walks and empties.
 */
#include "engine/render/GlRenderTargets.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

GlRenderTargets::~GlRenderTargets() {
  for (auto& [id, t] : targets_) Free(t);
}

// Zeroing the names makes a second call do nothing and lets Ensure see the target as not yet made.
void GlRenderTargets::Free(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t.framebuffer = t.color = t.depth = 0;
}

GlRenderTargets::Target& GlRenderTargets::Ensure(const Texture& texture, int frame) {
  Target& t = targets_[texture.id()];
  t.lastUsedFrame = frame;
  // A failed target is not tried again while its entry exists; once Evict has erased the entry,
  // the next use makes a new attempt.
  if (t.framebuffer || t.failed) return t;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // No mipmaps: the picture changes every time a camera draws, and it is shown near its own size.
  GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  GLint wrap = texture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture.width(), texture.height());
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("render", "render texture '" + texture.name + "' (" + std::to_string(texture.width()) + "x" +
                             std::to_string(texture.height()) + ") cannot be drawn into: framebuffer status " +
                             std::to_string(status));
    Free(t);
    t.failed = true;
  } else {
    // A fresh target reads as transparent, not as whatever the driver left in the memory.
    glDisable(GL_SCISSOR_TEST);
    // The scissor test would limit this clear to the scissor box. It stays off afterwards.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Making a target ends with the screen bound, whatever was bound before, so Bind selects its
  // framebuffer after Ensure returns.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return t;
}

bool GlRenderTargets::Bind(const std::shared_ptr<RenderTexture>& target, int frame) {
  Target& t = Ensure(*target, frame);
  if (t.failed) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  // Several cameras may draw into one target, but it is listed once. The shared pointer keeps it
  // alive until the read-backs are done.
  if (std::find(drawn_.begin(), drawn_.end(), target) == drawn_.end()) drawn_.push_back(target);
  return true;
}

void GlRenderTargets::BindScreen() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void GlRenderTargets::CompleteReadBacks() {
  for (const std::shared_ptr<RenderTexture>& target : drawn_) {
    if (!target->readBackPending()) continue;
    auto found = targets_.find(target->id());
    if (found == targets_.end() || found->second.failed) continue;
    // Four bytes per pixel, so 256 x 128 needs 131072 bytes. Both sizes are widened before
    // multiplying to keep the product out of int range.
    std::vector<uint8_t> rgba(static_cast<size_t>(target->width()) * static_cast<size_t>(target->height()) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, found->second.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL's rows run bottom up, as Texture's do.
    glReadPixels(0, 0, target->width(), target->height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    target->ReceiveReadBack(std::move(rgba));
  }
  drawn_.clear();
}

unsigned GlRenderTargets::ColorTexture(const Texture& target, int frame) { return Ensure(target, frame).color; }

// With a limit of 300, a target last used in frame 100 survives frame 400 and is freed in frame
// 401.
void GlRenderTargets::Evict(int frame, int unusedFrames) {
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (frame - it->second.lastUsedFrame > unusedFrames) {
      Free(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
