#pragma once
// Draws the frame: every enabled camera's draw list issued to OpenGL, with counts of what it cost.
// The only part of rendering that needs a GL context; scenes and components work without it.

#include <memory>
#include <string>

#include "engine/render/Shader.h"

namespace engine {

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;  // instanced draws issued
  int instances = 0;  // objects drawn (mesh renderers, particles, shadows)
  int triangles = 0;
  int culled = 0;            // renderers and shadows outside every camera's view
  int groups = 0;            // model groups (LodGroup) drawn, in detail or cheap: the characters in view
  int overlayDrawCalls = 0;  // the interface's batches
};

class RenderPipeline {
 public:
  // Needs the window's context current (Window::Open leaves it so).
  RenderPipeline();
  ~RenderPipeline();
  RenderPipeline(const RenderPipeline&) = delete;
  RenderPipeline& operator=(const RenderPipeline&) = delete;

  // Draws every enabled camera in depth order into the back buffer (Screen's size); with no
  // camera, clears to the sky colour. Call after the frame's LateUpdate, before presenting.
  void Render();
  const RenderStats& stats() const;
  // Blocks until the GPU has done everything issued (benchmarks keep the queue from piling up).
  void WaitForGpu();

  // Compiles every variant of `shader` in `dialect`; false with the first failure's log.
  static bool CompileAllVariants(const Shader& shader, GlslDialect dialect, std::string& log);
  static bool SupportsEsShaders();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
