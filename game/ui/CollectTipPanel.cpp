/*
 * Fills in the tip's text and icon from the skin passed on opening, then closes the panel by a
 * timer. Without a skin the old contents stay, but the timer still runs.
 */
#include "game/ui/CollectTipPanel.h"

#include <algorithm>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/text/Translation.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerData.h"

namespace game {

namespace {

// The search resumes after the inserted value, so a value containing the key is not replaced
// again. The key must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
}

}  // namespace

std::string CollectTipPanel::TipText(const SkinValue& skin, int collected) {
  std::string text = engine::Tr(skin.tips);
  // The inner max keeps the clamp's range valid if use is negative.
  ReplaceAll(text, "{0}", std::to_string(std::clamp(collected, 0, std::max(0, skin.use))));
  ReplaceAll(text, "{1}", std::to_string(skin.use));
  return text;
}

void CollectTipPanel::OnOpenPanel(const ArgList& obj) {
  BasePanel::OnOpenPanel(obj);
  const SkinValue* skin = ArgAt<SkinValue>(obj, 0);
  if (skin) {
    if (engine::Text* text = tip.get()) text->set_text(TipText(*skin, PlayerData::Instance().GetSkinColloectNum()));
    engine::Image* image = icon.get();
    auto sprite = engine::SpriteLibrary::Find("SkinIcon/" + skin->img);
    if (image && sprite && sprite->size.y > 0) {
      image->set_sprite(sprite);
      engine::RectTransform& rect = engine::RectOf(image->gameObject());
      float height = rect.rect().height > 0 ? rect.rect().height : rect.sizeDelta().y;
      // Width follows the sprite's proportions: a height of 80 and a 120 by 60 sprite give 160.
      rect.SetSizeWithCurrentAnchors(0, height * sprite->size.x / sprite->size.y);
    }
  }
  // Drops the timer of an earlier opening, which would otherwise close this tip too soon.
  CancelInvoke("DelayClosePanel");
  Invoke("DelayClosePanel", time, [this] { DelayClosePanel(); });
}

void CollectTipPanel::DelayClosePanel() { ClosePanel(); }

}  // namespace game
