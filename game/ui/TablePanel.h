#pragma once
// The lucky wheel: a free spin whenever the wheel's cooldown is over (or one bought with a video),
// or, opened with ["ad"] after the end panel's video, an immediate spin on a second sector list.
// Each spin eases out over a few turns, ticking past every sector, and opens the prize pop-up.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class TablePanel : public BasePanel {
  THRONG_COMPONENT(TablePanel)
 public:
  static constexpr const char* videoPlacement = "8_271";
  static constexpr const char* tickSound = "wheel";  // "Sound/sfx/wheel", once per sector passed

  int num = 8;            // sectors, 1..360
  int cyclesNum = 3;      // whole turns before the wheel settles, >= 0
  float duration = 4.0f;  // s per spin, > 0
  engine::Handle<engine::RectTransform> wheelNode;
  engine::Handle<engine::SceneObject> wheelBtn;
  engine::Handle<engine::Button> button_ad;
  engine::Handle<engine::Text> text_time;        // may be absent
  engine::Handle<engine::SceneObject> obj_time;  // shown while the countdown runs; may be absent
  engine::Handle<engine::SceneObject> obj_close;
  engine::Handle<engine::SceneObject> obj_bg;
  engine::Handle<engine::RectTransform> items;
  std::vector<std::string> config;
  std::vector<std::string> config2;
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  float last = 0;  // degrees taken off every target angle
  // The chances list the info button shows: child i is the row of sector i (the first image below
  // the row, its first text the amount, its second text the chance). May be absent.
  engine::Handle<engine::SceneObject> obj_odds;
  engine::Handle<engine::RectTransform> oddsRows;

  std::string mode;
  std::vector<std::string> currConfig;
  bool isPause = true;
  int rotNum = 0;
  float lastTime = 0;

  void OnOpenPanel(const ArgList& obj) override;
  void ClosePanel() override;
  void OnClickedRotate();
  void OnClickedAd();
  void OnClickedInfo();

  // The angle the wheel settles at for a spin that stops at `sector`.
  float TargetAngle(int sector) const;
  // The wheel's chance of stopping at each sector of the list in use, in percent.
  std::vector<float> Odds() const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool RewardMode() const { return mode == "ad"; }
  void FillSectors();
  void FillOdds();
  void Rotate();
  void Turn(float angle);
  void OnComplate();
  static void Show(const engine::Handle<engine::SceneObject>& object, bool on);
  static bool Shown(const engine::Handle<engine::SceneObject>& object);

  int lastTickSector = 0;
};

}  // namespace game
