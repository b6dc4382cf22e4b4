#pragma once
// Base of everything an interface element draws: colour, whether it takes pointer events, and its
// quads in drawable pixels, rebuilt only when the graphic or its rectangle changed.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class RectTransform;
class Texture;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void set_color(Color c);
  // A multiplier on top of the colour, owned by whatever animates states (buttons' tints).
  Color tint() const { return tint_; }
  void set_tint(Color c);
  // Whether pointers stop at this graphic; off for decorations that must not block what is behind.
  bool raycastTarget = true;

  RectTransform& rectTransform();
  // The texture its non-text quads sample; nullptr draws plain colour.
  virtual const Texture* texture() const { return nullptr; }
  // The glyph atlas, when some quads sample it (texts).
  virtual const Texture* glyphTexture() const { return nullptr; }
  // Drawable pixels per reference pixel of its canvas; set by the canvas's layout walk.
  float canvasScale() const { return canvasScale_; }
  void SetCanvasScale(float scale) { canvasScale_ = scale; }
  // Whether a pointer at this screen point hits it (the rectangle by default).
  virtual bool HitTest(Vector2 screen);

  // The quads in drawable pixels, brought up to date first.
  const UiMesh& screenMesh();
  // Goes up each time screenMesh changes.
  uint64_t meshVersion() const { return meshVersion_; }
  // Something that shapes the quads changed; they are rebuilt before the next use.
  void SetVerticesDirty() { dirty_ = true; }

 protected:
  Graphic() = default;
  Graphic(const Graphic& other);
  // The quads in local space (origin at the pivot, reference pixels), with colour already applied.
  virtual void Populate(UiMesh& mesh, const Rect& rect, Color color) = 0;
  // Lets a graphic rebuild when something outside it changed (the glyph atlas, the screen's density).
  virtual bool NeedsRebuild() { return false; }

  void OnEnable() override;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  UiMesh local_;
  UiMesh screen_;
  bool dirty_ = true;
  float canvasScale_ = 1;
  Rect populatedRect_;
  uint64_t seenGeometry_ = 0;
  uint64_t meshVersion_ = 0;
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
