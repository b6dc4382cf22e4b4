#pragma once
// Shows where the focus of keys and controllers is: a two-tone frame round the focused control,
// drawn over everything on its own canvas, following the control as it moves or scrolls, and
// hidden while the pointer is in use. Put it on a full-screen element of a root canvas.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Image;

class FocusFrame : public Component {
  THRONG_COMPONENT(FocusFrame)
 public:
  Color color{1, 0.82f, 0.2f, 1};            // the frame's bright inner line
  Color outline{0.08f, 0.08f, 0.1f, 0.85f};  // the dark line round it, so it shows on light art too
  float thickness = 6;                       // reference pixels of the bright line, > 0
  float border = 3;                          // reference pixels of the dark line on each side of it, >= 0
  float padding = 6;                         // reference pixels between the control's edge and the frame, >= 0

  // Whether the frame is up, and round what (drawable pixels), as of the last frame.
  bool shown() const { return shown_; }
  Rect framedScreenRect() const { return framed_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Show(bool on);
  // Places one ring of four bars round the local rectangle [lo, hi] grown by `grow`.
  void PlaceRing(int first, Vector2 lo, Vector2 hi, float grow, float width);

  std::array<Handle<Image>, 8> bars_;  // the dark ring's four sides, then the bright ring's
  bool shown_ = false;
  Rect framed_;
};

}  // namespace engine
