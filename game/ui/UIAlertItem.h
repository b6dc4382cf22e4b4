#pragma once
// One toast: shows its text, stays fully visible for `closetime`, then fades out and removes itself.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UIAlertItem : public engine::Component {
  THRONG_COMPONENT(UIAlertItem)
 public:
  engine::Handle<engine::Text> text_item;
  engine::Handle<engine::Image> img_bg;  // may be absent
  engine::Color color_from = engine::Color::clear();
  engine::Color color_end = engine::Color::clear();  // kept for the templates; the fade uses color_from
  float closetime = 1.5f;                            // s fully visible
  float changecolor = 0.5f;                          // s of fade

  void SetValue(const std::string& tips);
  void CloseAlert();
};

}  // namespace game
