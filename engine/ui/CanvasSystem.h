#pragma once
// Brings every enabled canvas up to date once asked: lays out what changed, lists the graphics in
// drawing order with their clip rectangles, answers pointer raycasts front-most first, and builds
// the batched draw data of the interface pass.

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/OverlayPass.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

struct CanvasStats {
  int graphics = 0;  // graphics drawn
  int batches = 0;   // draw calls the pass will issue
  int vertices = 0;
};

class CanvasSystem {
 public:
  // Lays out every canvas where something changed and lists the graphics; cheap when all is still.
  static void Update();
  // Update, then the draw data for a drawable of the screen's size. Rebuilt only when a graphic, its
  // order or its clip changed since the last call; otherwise the same data with the same version.
  static const OverlayDrawData& Prepare();
  static const CanvasStats& stats();

  // The front-most graphic that takes pointers at this screen point (as of the last Update).
  static Graphic* Raycast(Vector2 screen);
  // Every graphic that takes pointers at this point, front-most first.
  static void RaycastAll(Vector2 screen, std::vector<Graphic*>& hits);

  // Hooks the interface pass up to the renderer; done on the first canvas's enabling.
  static void InstallOverlaySource();
};

}  // namespace engine
