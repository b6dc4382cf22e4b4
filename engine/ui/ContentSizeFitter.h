#pragma once
// Sizes its element to the preferred size of its content (a text, an image, a layout group's children).

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class ContentSizeFitter : public Component, public LayoutController {
  THRONG_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void FitSelf(RectTransform& rect) override;
};

}  // namespace engine
