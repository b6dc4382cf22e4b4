/*
 * Draws one shop tile and passes its clicks to the single static listener. SetValue stores the row
 * that IsHave later reads for the price and lock, while IsHave stores the ownership that SetChoose
 * reads to pick a frame, so a caller that changes one has to refresh what depends on it.
 */
#include "game/ui/SkinItem.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Translation.h"
#include "game/app/PathE.h"
#include "game/data/SkinUnlockType.h"
#include "game/roster/GameConfig.h"
#include "game/ui/SkinIconSprite.h"
#include "game/ui/SkinProgress.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

template <class T>
void Show(const engine::Handle<T>& component, bool shown) {
  if (T* c = component.get()) c->gameObject().SetActive(shown);
}

}  // namespace

void SkinItem::SetValue(const SkinValue& skin, bool isuse) {
  skindata = skin;
  SetUse(isuse);
  SetChoose(false);
  Show(obj_use, isuse);
  if (engine::Image* icon = img_icon.get()) ShowSkinIcon(*icon, skin);
  if (engine::Text* name = text_name.get()) name->set_text(engine::Tr(skin.img));
  if (engine::Image* no = img_no.get()) {
    GameConfig* config = GameConfig::Instance();
    if (config) {
      // A skin without a row in the resource table leaves the frame colour as it was.
      auto row = config->ResCfg().find(skin.resid);
      if (row != config->ResCfg().end()) no->set_color(row->second.color);
    }
  }
}

void SkinItem::SetUse(bool state) {
  if (engine::Image* bg = img_bg.get())
    bg->set_color(state ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1});
  Show(obj_use, state);
}

void SkinItem::SetChoose(bool state) {
  // At most one frame shows, and false hides both. A change of ownership does not swap the frames
  // until SetChoose runs again.
  Show(img_choose, state && ishave_);
  Show(img_no, state && !ishave_);
}

void SkinItem::IsHave(bool state) {
  ishave_ = state;
  if (engine::Image* icon = img_icon.get()) icon->set_color(state ? engine::Color::white() : maskColor);
  // An unowned gold skin with use 500 shows the price "500" and no lock; other unowned skins show
  // the lock with progress. An owned skin hides both.
  const bool gold = static_cast<SkinUnlockType>(skindata.unlock) == SkinUnlockType::Gold;
  Show(obj_price, !state && gold);
  Show(obj_lock, !state && !gold);
  if (engine::Text* price = text_price.get()) price->set_text(std::to_string(skindata.use));
  if (engine::Text* lock = text_lock.get()) lock->set_text(SkinProgressText(skindata));
}

void SkinItem::OnClickedChoose() {
  if (eventChooseSkin) eventChooseSkin(*this);
}

}  // namespace game
