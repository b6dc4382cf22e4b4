/*
 * Builds the skin tiles and keeps selection, ownership and the worn mark in step with PlayerData.
 * UpdateData selects the worn tile by calling its OnClickedChoose, which returns through the
 * static listener to SkinItem_eventChooseSkin, so the listener set in OnEnable has to be in place
 * first. That handler fills the details, copies the row to skinval_ for buying and keeps the tile
 * in chooseitem_ for wearing. oldchooseitem_ holds the worn tile, not the previous selection.
 */
#include "game/ui/SkinShopPanel.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Translation.h"
#include "game/app/MsgCenter.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/data/SkinUnlockType.h"
#include "game/movement/CameraControl.h"
#include "game/services/Analytics.h"
#include "game/ui/SkinItem.h"
#include "game/ui/SkinProgress.h"
#include "game/ui/UIPanelManager.h"

namespace game {

namespace {

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
void Show(T* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

// Accepts text that is a whole decimal integer: "12" gives 12, while "12a", " 12" and an empty
// string give no id.
std::optional<int> ParseId(const std::any& value) {
  std::string text = ArgText(value);
  int id = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

std::vector<SkinValue> SkinRows() {
  ConfigControl* tables = ConfigControl::instance();
  return tables ? tables->SkinConf().GetAllValue() : std::vector<SkinValue>{};
}

void Toast(std::string text) {
  if (UIPanelManager* manager = UIPanelManager::Instance()) manager->OpenPanel(PanelName::Alert, {std::move(text)});
}

bool HasPlayed() { return PlayerData::Instance().GetPlayGameTimes() > 0; }

}  // namespace

void SkinShopPanel::OnEnable() {
  if (CameraControl* camera = CameraControl::Instance()) {
    // The current framing is saved before the shop's own replaces it, so OnDisable can put it
    // back.
    saveCameraParamter = camera->GetParamter();
    camera->SetParamter(cameraParamter);
  }
  SkinItem::eventChooseSkin = [this](SkinItem& item) { SkinItem_eventChooseSkin(item); };
  PlayerData::eventUpdateSkinNum.Subscribe(this, [this] { UpdateSkinNum(); });
  MsgCenter::Instance().RegisterObserver(MsgType::GoldChange,
                                         EventListenerDelegate::Bind(this, &SkinShopPanel::OnGoldChange));
  MsgCenter::Instance().SendMsg(MsgType::ShopState, {true});
}

void SkinShopPanel::OnDisable() {
  // The listener captures this panel and is static, so it is cleared here; otherwise a later click
  // would call into a panel that is no longer open.
  SkinItem::eventChooseSkin = nullptr;
  PlayerData::eventUpdateSkinNum.Unsubscribe(this);
  MsgCenter::Instance().RemoveObserver(MsgType::GoldChange,
                                       EventListenerDelegate::Bind(this, &SkinShopPanel::OnGoldChange));
  chooseitem_.Reset();
  if (CameraControl* camera = CameraControl::Existing()) camera->SetParamter(saveCameraParamter);
  MsgCenter::Instance().SendMsg(MsgType::ShopState, {false});
  // Sent with no skin id, unlike the message of a selection, which names the skin to preview.
  MsgCenter::Instance().SendMsg(MsgType::UpdateSkin, {});
}

void SkinShopPanel::OnOpenPanel(const ArgList& args) {
  BasePanel::OnOpenPanel(args);
  Show(obj_use.get(), false);
  Show(obj_unuse.get(), false);
  Show(obj_owned.get(), false);
  Show(btn_buy.get(), false);
  Show(btn_use.get(), false);
  // The owned ids have to be loaded before UpdateData, which marks and selects tiles by them.
  UpdateSkinNum();
  UpdateData();
  if (!args.empty()) {
    // An optional first argument asks for a skin by resource id. It is applied after UpdateData,
    // so it replaces the selection of the worn tile; text that is no number, or an id without a
    // tile, leaves that selection in place.
    if (std::optional<int> id = ParseId(args[0])) {
      for (const auto& handle : allskinitem_) {
        SkinItem* item = handle.get();
        if (item && item->skinval().resid == *id) {
          item->OnClickedChoose();
          break;
        }
      }
    }
  }
  ShowGold();
  Analytics::GameViewSkin(PlayerData::Instance().GetGoldNum(), HasPlayed());
}

void SkinShopPanel::UpdateSkinNum() {
  allskin = PlayerData::Instance().AllSkinState();
  RefreshOwned();
}

void SkinShopPanel::RefreshOwned() {
  for (const auto& handle : allskinitem_) {
    if (SkinItem* item = handle.get()) item->IsHave(Owns(item->skinval().resid));
  }
}

bool SkinShopPanel::Owns(int resid) const { return std::find(allskin.begin(), allskin.end(), resid) != allskin.end(); }

void SkinShopPanel::UpdateData() {
  const int worn = PlayerData::Instance().GetSkinIdx();
  const std::vector<SkinValue> rows = SkinRows();
  engine::SceneObject* templ = obj_item.get();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Tiles are reused by index and cloned just for rows beyond the current count: with 3 tiles
    // and 5 rows, rows 3 and 4 get new ones. Without a template the loop ends, as later rows would
    // have no tile either.
    if (i >= allskinitem_.size()) {
      if (!templ) break;
      engine::SceneObject* copy = engine::Instantiate(*templ, templ->transform().parent(), false);
      copy->transform().set_localPosition(engine::Vector3::zero());
      copy->transform().set_localRotation(engine::Quaternion::identity());
      copy->transform().set_localScale(engine::Vector3::one());
      // The handle is added even if the clone has no SkinItem, so index i still stands for row i;
      // the check below skips such a tile.
      allskinitem_.emplace_back(copy->GetComponent<SkinItem>());
      copy->SetActive(true);
    }
    SkinItem* item = allskinitem_[i].get();
    if (!item) continue;
    // The owned state first, so a selection made below frames an owned tile as owned.
    item->IsHave(Owns(rows[i].resid));
    item->SetValue(rows[i], false);
    if (rows[i].resid == worn) {
      // Recorded before the click, so OnClickedUse knows which tile to clear when another skin is
      // worn.
      oldchooseitem_ = item;
      item->SetValue(rows[i], true);
      item->OnClickedChoose();
    }
  }
  // IsHave ran above while a tile still held its earlier row, or none if newly cloned. This second
  // pass works out price and lock from the rows now stored.
  RefreshOwned();
  // With nothing selected, the marks that describe a selection are hidden.
  if (!chooseitem_) {
    Show(obj_use.get(), false);
    Show(obj_unuse.get(), false);
    Show(obj_owned.get(), false);
  }
}

void SkinShopPanel::SkinItem_eventChooseSkin(SkinItem& item) {
  skinval_ = item.skinval();
  const bool owned = Owns(skinval_.resid);
  // The condition, progress and price are filled for unowned skins only; for an owned one
  // obj_unuse is hidden below and obj_owned takes its place.
  if (!owned) {
    if (engine::Text* t = text_describe.get()) t->set_text(engine::Tr(skinval_.describe));
    if (engine::Text* t = text_progress.get()) t->set_text(SkinProgressText(skinval_));
    if (engine::Slider* s = slider_progress.get()) s->set_value(SkinProgressFraction(skinval_));
    if (engine::Text* t = text_buy.get()) t->set_text(std::to_string(skinval_.use));
  }
  if (engine::Text* t = text_name.get()) t->set_text(engine::Tr(skinval_.img));
  Show(btn_buy.get(), static_cast<SkinUnlockType>(skinval_.unlock) == SkinUnlockType::Gold && !owned);
  const bool worn = skinval_.resid == PlayerData::Instance().GetSkinIdx();
  // For an owned skin either the worn mark or the use button shows, never both; an unowned skin
  // shows neither.
  Show(obj_use.get(), owned && worn);
  Show(btn_use.get(), owned && !worn);
  Show(obj_unuse.get(), !owned);
  Show(obj_owned.get(), owned);
  // The earlier tile drops its frame before chooseitem_ moves on, since nothing else here
  // remembers it.
  if (SkinItem* previous = chooseitem_.get(); previous && previous != &item) previous->SetChoose(false);
  item.SetChoose(true);
  chooseitem_ = &item;
  MsgCenter::Instance().SendMsg(MsgType::UpdateSkin, {skinval_.resid});
}

void SkinShopPanel::OnClickedBuy() {
  if (static_cast<SkinUnlockType>(skinval_.unlock) != SkinUnlockType::Gold) return;
  PlayerData& data = PlayerData::Instance();
  // Read before the purchase, so analytics receive the balance the player had when pressing the
  // button.
  const int before = data.GetGoldNum();
  const PlayerData::Purchase purchase = data.BuySkinWithGold(skinval_.resid, skinval_.use);
  // A second press on an owned skin (a double tap before the buttons change) charges nothing.
  if (purchase == PlayerData::Purchase::AlreadyOwned) return;
  const bool bought = purchase == PlayerData::Purchase::Done;
  if (bought) {
    // Reported before UpdateData, which can select the worn tile again and so overwrite skinval_
    // with that skin's row.
    Analytics::GameRoleEvent(before, skinval_.resid, "money");
    Toast(engine::Tr("Purchase success"));
    UpdateData();
  } else if (purchase == PlayerData::Purchase::ShortOfGold) {
    Toast(engine::Tr("Gold coins are not enough"));
  } else {
    Toast(engine::Tr("The purchase could not be saved"));
  }
  // Failed attempts are reported too, with bought false; a press on a skin already owned has
  // returned before this.
  Analytics::GameBuySkin(bought, HasPlayed(), before);
  ShowGold();
}

void SkinShopPanel::OnClickedUse() {
  SkinItem* chosen = chooseitem_.get();
  if (!chosen) return;
  // The old mark is cleared before the new one is set, so if both handles point to the same tile
  // it still ends up worn.
  if (SkinItem* old = oldchooseitem_.get()) old->SetUse(false);
  chosen->SetUse(true);
  oldchooseitem_ = chosen;
  Show(obj_use.get(), true);
  Show(btn_use.get(), false);
  PlayerData::Instance().SetSkinIdx(chosen->skinval().resid);
  // Sent after SetSkinIdx, so an observer that reads the worn skin from PlayerData finds the new
  // one.
  MsgCenter::Instance().SendMsg(MsgType::UpdateSkin, {});
}

void SkinShopPanel::OnGoldChange(MsgType, const MsgArgs&) { ShowGold(); }

void SkinShopPanel::ShowGold() {
  if (engine::Text* gold = text_gold.get()) gold->set_text(std::to_string(PlayerData::Instance().GetGoldNum()));
}

}  // namespace game
