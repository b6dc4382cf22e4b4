#pragma once
// One competitor's name badge on the HUD: its parts, filled in by the guide posts each frame.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GuidePostElement : public engine::Component {
  THRONG_COMPONENT(GuidePostElement)
 public:
  engine::Handle<engine::RectTransform> forwardParent;  // the arrow's pivot, turned towards the competitor
  engine::Handle<engine::RectTransform> forward;        // the arrow, pushed out from the badge's centre
  engine::Handle<engine::Text> num;                     // crowd size
  engine::Handle<engine::Text> name;
  engine::Handle<engine::Text> level;
  engine::Handle<engine::Image> backGround;
  engine::Handle<engine::Image> img_forward;
  engine::Handle<engine::SceneObject> obj_level;
  engine::Handle<engine::Image> shape;  // the competitor's colour-blind marker; may be absent
};

}  // namespace game
