#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::FitSelf(RectTransform& rect) {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  // A fixed width wraps the content, so the height is asked for at that width.
  float widthHint = horizontalFit == FitMode::Unconstrained ? rect.rect().width : 0;
  Vector2 preferred = LayoutUtility::PreferredSize(rect, widthHint);
  if (horizontalFit == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(0, preferred.x);
  if (verticalFit == FitMode::PreferredSize) rect.SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace engine
