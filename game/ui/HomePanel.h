#pragma once
// The main menu between matches: record, level, gold, name, wheel countdown, skin browsing, the
// item bar and the way into a match and the other screens.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/EventListenerDelegate.h"
#include "game/boosts/ItemSystem.h"
#include "game/ui/BasePanel.h"
#include "game/ui/RollText.h"

namespace game {

class HomePanel : public BasePanel {
  THRONG_COMPONENT(HomePanel)
 public:
  static constexpr float kCountdownPeriod = 1.0f;  // s between wheel countdown refreshes

  // From the template.
  engine::Handle<engine::Text> text_basenum;
  engine::Handle<engine::Text> text_level;
  engine::Handle<engine::Text> text_exp;
  engine::Handle<engine::Slider> slider_exp;  // 0..1 towards the next level
  engine::Handle<RollText> text_gold;
  engine::Handle<engine::InputField> input_name;
  engine::Handle<engine::SceneObject> hideGroup;  // may be absent
  engine::Handle<engine::Button> gold_btn;
  engine::Handle<engine::Text> text_wheel;  // may be absent
  engine::Handle<engine::SceneObject> obj_collect;
  ItemSystem itemSytem;

  float lastTime = -2;       // game clock of the last countdown refresh, s
  std::vector<int> allskin;  // owned skins' resource ids

  // "Free spin" when the free spin is due, else minutes and seconds ("62:05" for 3725 s).
  static std::string WheelText(int seconds);

  void OnOpenPanel(const ArgList& args) override;

  void OnClickedPlay();
  void OnClickedLeft();
  void OnClickedRight();
  void OnClickedSkinShop();
  void OnClickCheck();
  void OnClickFreecionTips();
  void OnClickAwardWheel();
  void OnOpenCollectPanel();
  void OnInputNameChange();
  void OnClickedSetting();

  void UpdataNewTips();
  void UpdateSkinNum();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateData();
  void OnHideMsg(MsgType type, const MsgArgs& args);
  void OnNewTips(MsgType type, const MsgArgs& args);
  void OnChangeGold(MsgType type, const MsgArgs& args);
  void Hide(bool hide);
  void Announce(PanelName popup, const ArgList& args);
  void Listen(bool listen);
  void SelectSkin(int index);
  int CurrentSkinIndex() const;
};

}  // namespace game
