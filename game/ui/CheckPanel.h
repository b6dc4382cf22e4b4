#pragma once
// The daily check-in calendar: once a day the player checks in and the total grows by one; an
// entry whose total is reached pays its gold (the panel stays open), any other day pays a fixed
// amount and the panel closes itself. With a cycle length the calendar starts over each cycle
// (a weekly calendar of seven entries); without one its entries are fixed totals.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class CheckPanel : public BasePanel {
  THRONG_COMPONENT(CheckPanel)
 public:
  static constexpr const char* interstitialPlacement = "8_304";
  static constexpr int barDays = 30;  // the total that fills the bar

  struct Item {
    engine::Handle<engine::Text> day;   // the entry's total (the first number in the label)
    engine::Handle<engine::Text> gold;  // its gold (the first number in the label)
    engine::Handle<engine::SceneObject> check;
    engine::Handle<engine::SceneObject> today;   // the entry the next check-in reaches; may be absent
    engine::Handle<engine::SceneObject> locked;  // entries further on; may be absent
    int dayNum = 0;
    int goldNum = 0;
    bool isCheck = false;
  };

  engine::Handle<engine::Button> getButton;
  engine::Handle<engine::Text> day_text;
  engine::Handle<engine::Slider> slider_day;
  int signGold = 100;  // gold of a day that reaches no entry, >= 0
  int cycleDays = 0;   // the calendar's length before it starts over; 0: never
  std::vector<Item> items;

  void OnOpenPanel(const ArgList& obj) override;
  void ClosePanel() override;
  void OnCheck();
  void OnClose();
  void PlayerConnected();

  // The first whole number in a label ("Day 3" -> 3); 0 when there is none.
  static int LabelNumber(const engine::Text* label);
  // The total an entry stands for in the cycle the next (or today's) check-in falls in.
  int EntryTotal(const Item& item) const;

 private:
  void Refresh();
  void ShowTotal(int t);
};

}  // namespace game
