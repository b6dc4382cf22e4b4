#pragma once
// Shows that a scroll view scrolls and how far: a handle along this element (the track) as long as
// the share of the content in view, placed where the view is; the track hides while everything fits.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class RectTransform;
class ScrollRect;

class ScrollBar : public Component {
  THRONG_COMPONENT(ScrollBar)
 public:
  Handle<ScrollRect> scrollRect;
  Handle<RectTransform> handle;  // a child of the track; its anchors are set along the track
  bool vertical = true;
  float minHandle = 0.08f;  // the shortest handle as a share of the track, 0..1

  // The handle's span along the track as shares 0..1 from the start (the top, or the left), and
  // whether the content overflows the view, as of the last frame.
  float start() const { return start_; }
  float end() const { return end_; }
  bool scrolls() const { return scrolls_; }

 protected:
  void LateUpdate() override;

 private:
  void ShowTrack(bool on);

  float start_ = 0, end_ = 1;
  bool scrolls_ = false;
};

}  // namespace engine
