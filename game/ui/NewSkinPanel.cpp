/*
 * Turns the first opening argument into a row of the skin table and shows that skin's icon and
 * name. The id is kept in skinid_ until closing, which wears the skin and passes the id on to the
 * shop.
 */
#include "game/ui/NewSkinPanel.h"

#include "engine/text/Translation.h"

#include <charconv>
#include <optional>
#include <string>

#include "game/app/MsgCenter.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/ui/SkinIconSprite.h"
#include "game/ui/UIPanelManager.h"

namespace game {

void NewSkinPanel::OnOpenPanel(const ArgList& args) {
  BasePanel::OnOpenPanel(args);
  MsgCenter::Instance().SendMsg(MsgType::ShopState, {true});
  // Cleared before the early returns below, or a failed opening would wear the skin of an earlier
  // one on closing.
  skinid_ = 0;
  if (args.empty()) return;
  std::string text = ArgText(args[0]);
  int id = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text must be a number: "12a" parses as 12 but stops before the a, so it is refused.
  if (error != std::errc() || end != text.data() + text.size()) return;
  ConfigControl* tables = ConfigControl::instance();
  std::optional<SkinValue> row = tables ? tables->SkinConf().GetValueByResId(id) : std::nullopt;
  if (!row) return;
  skinid_ = id;
  if (engine::Image* icon = img_icon.get()) ShowSkinIcon(*icon, *row);
  if (engine::Text* name = text_name.get()) name->set_text(engine::Tr(row->img));
}

void NewSkinPanel::ClosePanel() {
  BasePanel::ClosePanel();
  // Announcing no skin of the table wears nothing: the player keeps a skin that exists.
  if (skinid_ == 0) return;
  PlayerData::Instance().SetSkinIdx(skinid_);
  if (UIPanelManager* manager = UIPanelManager::Instance()) manager->OpenPanel(PanelName::SkinShopPanel, {skinid_});
}

}  // namespace game
