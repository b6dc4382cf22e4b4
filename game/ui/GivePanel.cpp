#include "game/ui/GivePanel.h"

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/text/Translation.h"
#include "game/app/MsgCenter.h"
#include "game/services/SoundManager.h"
#include "game/ui/WheelSector.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void GivePanel::OnOpenPanel(const ArgList& obj) {
  BasePanel::OnOpenPanel(obj);
  const std::string* sector = ArgAt<std::string>(obj, 0);
  info = sector ? *sector : "";
  WheelSector prize = WheelSector::Parse(info);
  type = prize.type;
  num = WheelSector::ParseInt(prize.amount, 0);
  if (engine::Image* image = icon.get()) {
    if (const auto* picture = ArgAt<std::shared_ptr<const engine::Sprite>>(obj, 1); picture && *picture)
      image->set_sprite(*picture);
  }
  if (engine::Text* label = text.get()) label->set_text(prize.amount);
  // The speed and magnet pictures alone do not tell a new player which boost came.
  if (engine::Text* name = text_name.get()) name->set_text(engine::Tr(prize.Name()));
  // The effects show what was credited; a new prize starts without them.
  Show(goldEffect, false);
  Show(speedEffect, false);
  Show(magneticEffect, false);
  if (SoundManager* sound = SoundManager::instance()) sound->PlaySound(prizeSound);
}

// The wheel paid the prize as it stopped; taking it shows where it went.
void GivePanel::ShowCredited() {
  Show(goldEffect, type == WheelSector::gold);
  Show(speedEffect, type == WheelSector::speed);
  Show(magneticEffect, type == WheelSector::magnet);
  type.clear();
}

void GivePanel::OnClickedGetAward() {
  ShowCredited();
  MsgCenter::Instance().SendMsg(MsgType::TableState, {true});
  BasePanel::ClosePanel();
}

void GivePanel::ClosePanel() { OnClickedGetAward(); }

}  // namespace game
