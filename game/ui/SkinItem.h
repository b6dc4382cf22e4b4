#pragma once
// One tile of the skin shop: the skin's icon and name, whether it is owned, worn and selected, and
// for a skin not owned yet its price or its lock with the player's progress.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SkinValue.h"

namespace game {

class SkinItem : public engine::Component {
  THRONG_COMPONENT(SkinItem)
 public:
  // Raised when any tile is clicked; one listener (the open shop) at a time.
  static inline std::function<void(SkinItem&)> eventChooseSkin;

  engine::Handle<engine::Image> img_icon;
  engine::Handle<engine::Image> img_bg;
  engine::Handle<engine::Image> img_choose;          // selection frame of an owned skin
  engine::Handle<engine::Image> img_no;              // selection frame of a skin not owned, in its crowd colour
  engine::Handle<engine::SceneObject> obj_use;       // the worn mark
  engine::Color maskColor = engine::Color::black();  // icon tint while not owned
  // Optional parts of the card: the name, the price of a gold skin, the lock and progress of others.
  engine::Handle<engine::Text> text_name;
  engine::Handle<engine::SceneObject> obj_price;
  engine::Handle<engine::Text> text_price;
  engine::Handle<engine::SceneObject> obj_lock;
  engine::Handle<engine::Text> text_lock;

  const SkinValue& skinval() const { return skindata; }
  bool ishave() const { return ishave_; }

  void SetValue(const SkinValue& skin, bool isuse);
  void SetUse(bool state);
  void SetChoose(bool state);
  void IsHave(bool state);
  void OnClickedChoose();

 private:
  SkinValue skindata;
  bool ishave_ = false;
};

}  // namespace game
