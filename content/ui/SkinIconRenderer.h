#pragma once
// Makes the skin icons ("SkinIcon/<img>") from the body templates themselves: every skin's character
// in its idle pose, seen from the front three-quarter, drawn into one atlas on a transparent
// background and read back, so a skin added to the tables gets its icon with no art step. Needs a
// window (the GPU draws them); a run without one has no icons and the shop shows empty images.

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine

namespace content {

class SkinIconRenderer : public engine::Component {
  THRONG_COMPONENT(SkinIconRenderer)
 public:
  static constexpr int kCellSize = 256;    // texels per icon side
  static constexpr int kIconLayer = 31;    // seen only by the icon cameras
  static constexpr float kIconSize = 140;  // reference pixels, the icon's native size (a shop tile)

  // True once the icons are registered (or there were none to make).
  bool done() const { return done_; }
  // The atlas the icons sample, from the read-back; empty until done.
  const std::shared_ptr<engine::Texture>& atlas() const { return atlas_; }
  // Wall-clock cost: setting up the stage and, after the frame drew it, reading back and registering.
  double setupMilliseconds() const { return setupMs; }
  double finishMilliseconds() const { return finishMs; }
  int iconCount() const { return static_cast<int>(cells.size()); }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Cell {
    std::string img;
    int index = 0;
  };
  void Finish();

  std::shared_ptr<engine::RenderTexture> target;
  std::shared_ptr<engine::Texture> atlas_;
  engine::Handle<engine::SceneObject> stage;
  std::vector<Cell> cells;
  int columns = 1;
  int rows = 1;
  bool done_ = false;
  double setupMs = 0;
  double finishMs = 0;
};

// Adds the renderer to the scene when there is a window to draw with; nothing when headless.
void RenderSkinIcons();

}  // namespace content
