#pragma once
// The lucky wheel's prize pop-up: shows what the wheel stopped at (gold, speed or magnet boosts),
// which the wheel has already paid.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class GivePanel : public BasePanel {
  THRONG_COMPONENT(GivePanel)
 public:
  static constexpr const char* prizeSound = "reward";  // "Sound/sfx/reward" as the prize shows

  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::Text> text_name;              // what the prize is; may be absent
  engine::Handle<engine::SceneObject> goldEffect;      // may be absent
  engine::Handle<engine::SceneObject> speedEffect;     // may be absent
  engine::Handle<engine::SceneObject> magneticEffect;  // may be absent

  std::string info;
  std::string type;
  int num = 0;

  // obj = [sector text, sector picture (shared_ptr<const Sprite>)].
  void OnOpenPanel(const ArgList& obj) override;
  void OnClickedGetAward();
  // The back key takes the prize as the button does.
  void ClosePanel() override;

 private:
  void ShowCredited();
};

}  // namespace game
