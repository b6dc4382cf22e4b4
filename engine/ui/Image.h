#pragma once
// A sprite drawn in an element's rectangle: tinted, stretched, nine-sliced or partly filled.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Image : public Graphic, public LayoutSource {
  THRONG_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<const Sprite> sprite);
  Type type() const { return type_; }
  void set_type(Type type);
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod method);
  // 0..1 of the sprite shown by a filled image.
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float amount);
  // Horizontal: from the right; vertical: from the top; radial: clockwise. Off: the natural way.
  bool fillReversed() const { return fillReversed_; }
  void set_fillReversed(bool reversed);
  // Simple and filled images keep the sprite's proportions, centred in the rectangle.
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool preserve);

  // Makes the rectangle the sprite's native size.
  void SetNativeSize();
  Vector2 PreferredSize(float widthHint) override;

  const Texture* texture() const override { return sprite_ ? sprite_->texture.get() : nullptr; }

 protected:
  void Populate(UiMesh& mesh, const Rect& rect, Color color) override;
  // Sprites are re-rasterised in place when the screen's density changes: new page, new uv.
  bool NeedsRebuild() override;

 private:
  Rect DrawRect(const Rect& rect) const;
  void PopulateSliced(UiMesh& mesh, const Rect& rect, Color color) const;
  void PopulateFilled(UiMesh& mesh, const Rect& rect, Color color) const;

  std::shared_ptr<const Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
  bool fillReversed_ = false;
  bool preserveAspect_ = false;
  Rect populatedUv_;
  const Texture* populatedTexture_ = nullptr;
};

}  // namespace engine
