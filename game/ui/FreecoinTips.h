#pragma once
// Free gold for a rewarded video, a few times a day; the home panel hides behind it.

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class FreecoinTips : public BasePanel {
  THRONG_COMPONENT(FreecoinTips)
 public:
  static constexpr const char* videoPlacement = "8_303";
  static constexpr int dailyLimit = 4;  // videos that pay per day

  engine::Handle<engine::Button> okBtn;
  engine::Handle<engine::Button> cancelBtn;
  engine::Handle<engine::Text> text_gold;  // the gold a video pays; may be absent
  engine::Handle<engine::Text> text_left;  // the videos left today; may be absent
  int getGoldNum = 50;                     // gold per video, >= 0
  int getGold = 0;                         // gold earned since this opening

  void OnOpenPanel(const ArgList& obj) override;
  void OnClosePanel(const ArgList& obj) override;
  void OnGetGold();
  void CloseBtn();

 private:
  void OnVideo(bool paid);
  void ShowLeft();
};

}  // namespace game
