#pragma once
// The skin shop: a tile per skin of the skin table, the selected skin's unlock condition and the
// player's progress or its worn/owned state, buying gold skins, wearing owned ones, and a preview of
// the selected skin on the character while the follow camera holds the shop's framing.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/EventListenerDelegate.h"
#include "game/data/SkinValue.h"
#include "game/movement/CameraParamter.h"
#include "game/ui/BasePanel.h"

namespace game {

class SkinItem;

class SkinShopPanel : public BasePanel {
  THRONG_COMPONENT(SkinShopPanel)
 public:
  engine::Handle<engine::SceneObject> obj_item;  // the hidden tile every tile is cloned from
  engine::Handle<engine::Text> text_describe;
  engine::Handle<engine::Text> text_progress;
  engine::Handle<engine::Text> text_buy;
  engine::Handle<engine::Slider> slider_progress;  // 0..1
  engine::Handle<engine::SceneObject> obj_use;     // the worn mark of the selected skin
  engine::Handle<engine::SceneObject> obj_unuse;   // the block shown for a skin not owned
  engine::Handle<engine::Button> btn_buy;
  engine::Handle<engine::Button> btn_use;
  CameraParamter cameraParamter;  // the follow camera's framing while the shop is shown
  // Optional: the selected skin's name, the note shown for a skin the player owns (where a skin not
  // owned shows its condition) and the player's gold in the header.
  engine::Handle<engine::Text> text_name;
  engine::Handle<engine::SceneObject> obj_owned;
  engine::Handle<engine::Text> text_gold;

  void OnOpenPanel(const ArgList& args) override;
  void OnClickedBuy();
  void OnClickedUse();
  void SkinItem_eventChooseSkin(SkinItem& item);
  void UpdateSkinNum();
  void UpdateData();

  const std::vector<engine::Handle<SkinItem>>& allskinitem() const { return allskinitem_; }
  SkinItem* chooseitem() const { return chooseitem_.get(); }
  SkinItem* oldchooseitem() const { return oldchooseitem_.get(); }
  const SkinValue& skinval() const { return skinval_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGoldChange(MsgType type, const MsgArgs& args);
  void ShowGold();
  void RefreshOwned();
  bool Owns(int resid) const;

  std::vector<engine::Handle<SkinItem>> allskinitem_;  // one per skin row, in table order; never shrinks
  std::vector<int> allskin;                            // owned resource ids
  engine::Handle<SkinItem> chooseitem_;
  engine::Handle<SkinItem> oldchooseitem_;
  SkinValue skinval_;
  CameraParamter saveCameraParamter;
};

}  // namespace game
