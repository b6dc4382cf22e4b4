/*
 * Runs a prize wheel from opening to payout. Opening picks one of two sector lists and fills the
 * wheel's labels and the chances list from it. A spin draws its stopping sector first and only
 * then animates the wheel to that sector's angle, so the animation follows the draw. The tween
 * feeds Turn along the way and ends in OnComplate, which pays the prize and opens its pop-up.
 * isPause is true while the wheel rests; it gates spinning, closing and the buttons Update
 * refreshes.
 */
#include "game/ui/TablePanel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/app/MsgCenter.h"
#include "game/data/PlayerData.h"
#include "game/services/AD.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "game/ui/AwardTip.h"
#include "game/ui/UIPanelManager.h"
#include "game/ui/WheelSector.h"

namespace game {

namespace {

// Keeps the order of the texts: index i here is sector i on the wheel and in the chances list.
std::vector<WheelSector> Sectors(const std::vector<std::string>& texts) {
  std::vector<WheelSector> sectors;
  for (const std::string& text : texts) sectors.push_back(WheelSector::Parse(text));
  return sectors;
}

std::string Percent(float value) {
  char text[16];
  // Rounding to a tenth comes before the whole-number test, so 24.98 becomes 25 and prints as
  // "25%", while 12.5 prints as "12.5%".
  float rounded = std::round(value * 10) / 10;
  std::snprintf(text, sizeof text, rounded == std::floor(rounded) ? "%.0f%%" : "%.1f%%", rounded);
  return text;
}

// An amount that does not read as an int counts as 0, and a type other than the three leaves the
// reward as constructed.
PlayerData::Reward PrizeOf(const WheelSector& sector) {
  const int amount = WheelSector::ParseInt(sector.amount, 0);
  PlayerData::Reward prize;
  if (sector.type == WheelSector::gold) prize.gold = amount;
  if (sector.type == WheelSector::speed) prize.speed = amount;
  if (sector.type == WheelSector::magnet) prize.magnetic = amount;
  return prize;
}

}  // namespace

void TablePanel::Show(const engine::Handle<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* o = object.get()) o->SetActive(on);
}

// An absent object counts as hidden.
bool TablePanel::Shown(const engine::Handle<engine::SceneObject>& object) {
  engine::SceneObject* o = object.get();
  return o && o->activeSelf();
}

void TablePanel::OnOpenPanel(const ArgList& obj) {
  BasePanel::OnOpenPanel(obj);
  const std::string* first = ArgAt<std::string>(obj, 0);
  mode = first && *first == "ad" ? "ad" : "";
  if (RewardMode()) {
    Show(obj_bg, true);
    Show(wheelBtn, false);
    if (engine::Text* time = text_time.get()) time->set_text("");
    Show(obj_time, false);
    currConfig = config2;
  } else {
    Show(obj_bg, false);
    Show(wheelBtn, AwardTip::Instance().GetNextTime() < 1);
    currConfig = config;
  }
  if (engine::Button* ad = button_ad.get()) ad->gameObject().SetActive(false);
  // Has to precede the Rotate call below, which returns at once unless the wheel is at rest.
  isPause = true;
  // The countdown is current from the first frame.
  lastTime = engine::Time::time() - 1;
  // Both fills read currConfig, so they wait until the list for this mode is chosen.
  FillSectors();
  FillOdds();
  Show(obj_odds, false);
  if (RewardMode()) Rotate();
  if (AD* ad = AD::instance()) ad->LoadVideo(videoPlacement);
}

// Child i of `items` shows entry i. The loop stops at the shorter of the two, so surplus children
// keep what they showed before.
void TablePanel::FillSectors() {
  engine::RectTransform* list = items.get();
  if (!list) return;
  engine::Transform& parent = list->gameObject().transform();
  for (int i = 0; i < parent.childCount() && i < static_cast<int>(currConfig.size()); ++i) {
    engine::SceneObject& child = parent.GetChild(i)->gameObject();
    WheelSector sector = WheelSector::Parse(currConfig[static_cast<size_t>(i)]);
    if (auto* label = child.GetComponentInChildren<engine::Text>(true)) label->set_text(sector.amount);
    if (sector.picture >= 0 && sector.picture < static_cast<int>(sprites.size())) {
      if (auto* image = child.GetComponentInChildren<engine::Image>(true))
        image->set_sprite(sprites[static_cast<size_t>(sector.picture)]);
    } else {
      engine::Log::Error("ui", "转盘资源不存在");
    }
  }
}

// Passes the same list and sector count as the draw in Rotate, so the chances shown are those of
// the spin.
std::vector<float> TablePanel::Odds() const { return WheelSector::Odds(Sectors(currConfig), num); }

void TablePanel::FillOdds() {
  engine::RectTransform* rows = oddsRows.get();
  if (!rows) return;
  std::vector<WheelSector> sectors = Sectors(currConfig);
  std::vector<float> odds = Odds();
  engine::Transform& parent = rows->gameObject().transform();
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::SceneObject& row = parent.GetChild(i)->gameObject();
    // Odds has at most `num` entries and never more than the list, so sectors[i] is in range for
    // every used row; the other rows are hidden.
    bool used = i < static_cast<int>(odds.size());
    row.SetActive(used);
    if (!used) continue;
    const WheelSector& sector = sectors[static_cast<size_t>(i)];
    std::vector<engine::Text*> texts = row.GetComponentsInChildren<engine::Text>(true);
    // Boosts come in counts; gold is read as it stands.
    if (!texts.empty()) texts[0]->set_text(sector.type == WheelSector::gold ? sector.amount : "x" + sector.amount);
    if (texts.size() > 1) texts[1]->set_text(Percent(odds[static_cast<size_t>(i)]));
    if (sector.picture < 0 || sector.picture >= static_cast<int>(sprites.size())) continue;
    // The row's own image is its background.
    for (auto* image : row.GetComponentsInChildren<engine::Image>(true)) {
      if (&image->gameObject() == &row) continue;
      image->set_sprite(sprites[static_cast<size_t>(sector.picture)]);
      break;
    }
  }
}

// With 8 sectors the step is 45 degrees; sector 3 after 3 whole turns gives 3 * 45 + 1080 = 1215
// when `last` is 0, which rests at 135.
float TablePanel::TargetAngle(int sector) const {
  int step = 360 / num;
  return static_cast<float>(sector * step + cyclesNum * 360) - last;
}

void TablePanel::Rotate() {
  // The wheel button, the paid video and the reward opening all start spins here, so this one
  // check drops a second spin while one is running.
  if (!isPause) return;
  Analytics::GameWheelSpan(PlayerData::Instance().GetGoldNum());
  isPause = false;
  rotNum = WheelSector::Draw(Sectors(currConfig), num, engine::Random::Shared());
  float from = 0;
  if (engine::RectTransform* wheel = wheelNode.get()) {
    // Every spin runs forward from where the wheel rests, whatever angle the last one ended at.
    from = std::fmod(wheel->localRotation(), 360.0f);
    // fmod keeps the sign of its first argument: a wheel resting at -90 gives -90, lifted here to
    // 270.
    if (from < 0) from += 360;
  }
  // Seeds the tick counter with the sector the wheel rests in, so the start itself makes no sound:
  // from 135 with 8 sectors this is 3, and the first tick comes at 180.
  lastTickSector = static_cast<int>(std::floor(from / static_cast<float>(360 / num)));
  // The callbacks hold a handle instead of `this`, because the panel may be destroyed while the
  // tween runs; they then do nothing.
  engine::Handle<TablePanel> self(this);
  engine::TweenManager::Play(engine::Tween::Value(from, TargetAngle(rotNum), duration,
                                                  [self](float angle) {
                                                    if (TablePanel* panel = self.get()) panel->Turn(angle);
                                                  })
                                 .SetEase(engine::Ease::OutQuad)
                                 .SetTarget(gameObject().id())
                                 .OnComplete([self] {
                                   if (TablePanel* panel = self.get()) panel->OnComplate();
                                 }));
}

void TablePanel::Turn(float angle) {
  if (engine::RectTransform* wheel = wheelNode.get()) wheel->set_localRotation(angle);
  // The angle is not wrapped at 360, so the count keeps rising over the turns, up to 27 at 1215
  // degrees with 8 sectors. A call that jumps several sectors still plays one tick.
  int passed = static_cast<int>(std::floor(angle / static_cast<float>(360 / num)));
  if (passed == lastTickSector) return;
  lastTickSector = passed;
  if (SoundManager* sound = SoundManager::instance()) sound->PlaySound(tickSound);
}

void TablePanel::OnComplate() {
  isPause = true;
  // Draw answers 0 for an empty list, which is no valid index here. The empty text then parses to
  // a sector without type, so PaySpin is still called but with no prize field set.
  const bool known = rotNum >= 0 && rotNum < static_cast<int>(currConfig.size());
  const std::string s = known ? currConfig[static_cast<size_t>(rotNum)] : std::string();
  WheelSector sector = WheelSector::Parse(s);
  // The prize is the player's from the moment the wheel stops, whatever becomes of its pop-up.
  AwardTip::Instance().PaySpin(PrizeOf(sector), !RewardMode());
  if (!known) {
    engine::Log::Error("ui", "the wheel stopped at sector " + std::to_string(rotNum) + " of a list of " +
                                 std::to_string(currConfig.size()) + "; no prize");
    return;
  }
  if (RewardMode()) Analytics::GameStartOverSpanGot(WheelSector::ParseInt(sector.amount, 0));
  // Stays null when the index has no sprite; the pop-up opens all the same, with the sector's raw
  // text.
  std::shared_ptr<const engine::Sprite> picture;
  if (sector.picture >= 0 && sector.picture < static_cast<int>(sprites.size()))
    picture = sprites[static_cast<size_t>(sector.picture)];
  else
    engine::Log::Error("ui", "转盘资源不存在");
  if (UIPanelManager* manager = UIPanelManager::Instance()) manager->OpenPanel(PanelName::GivePanel, {s, picture});
}

void TablePanel::OnClickedRotate() {
  Show(wheelBtn, false);
  Rotate();
}

void TablePanel::OnClickedAd() {
  if (engine::Button* ad = button_ad.get()) ad->gameObject().SetActive(false);
  AD* ads = AD::instance();
  if (!ads) return;
  engine::Handle<TablePanel> self(this);
  // The spin starts only when the callback reports the video as paid. Otherwise the wheel stays at
  // rest and Update can offer the button again.
  ads->ShowVideo(videoPlacement, [self](bool paid) {
    if (TablePanel* panel = self.get(); panel && paid) panel->Rotate();
  });
}

void TablePanel::OnClickedInfo() { Show(obj_odds, !Shown(obj_odds)); }

void TablePanel::ClosePanel() {
  // A close request during a spin is dropped; Update hides obj_close for the same time.
  if (!isPause) return;
  BasePanel::ClosePanel();
}

void TablePanel::Update() {
  Show(obj_close, isPause);
  // In reward mode the buttons and the countdown stay as OnOpenPanel set them.
  if (RewardMode()) return;
  engine::Button* ad = button_ad.get();
  AD* ads = AD::instance();
  // The video is offered only as a substitute: the wheel button must be hidden, the wheel at rest
  // and an ad available.
  if (ad) ad->gameObject().SetActive(ads && ads->CanShowAd(videoPlacement) && !Shown(wheelBtn) && isPause);
  int n = AwardTip::Instance().GetNextTime();
  // The wait is over, so the wheel button takes over. The ad button was set above while the wheel
  // button was still hidden, hence it is switched off again in the same frame.
  if (n <= 0 && !Shown(wheelBtn)) {
    Show(wheelBtn, isPause);
    if (ad) ad->gameObject().SetActive(false);
  } else if (!isPause) {
    Show(wheelBtn, false);
    if (ad) ad->gameObject().SetActive(false);
  }
  // Refreshes the text at most once a second: 125 s left reads "02:05" and 3725 s reads "62:05",
  // as minutes are not split into hours. At zero the text is emptied and obj_time hidden.
  if (engine::Text* time = text_time.get(); time && engine::Time::time() - lastTime >= 1.0f) {
    lastTime = engine::Time::time();
    char text[16] = "";
    if (n > 0) std::snprintf(text, sizeof text, "%02d:%02d", n / 60, n % 60);
    time->set_text(text);
    Show(obj_time, n > 0);
  }
}

// Tied to disabling rather than to ClosePanel, so the message goes out whichever way the panel is
// disabled.
void TablePanel::OnDisable() { MsgCenter::Instance().SendMsg(MsgType::TableState, {false, std::string("table")}); }

}  // namespace game
