#pragma once
// The pause pop-up of a running match: while it is open the game clock stands still and nothing is
// heard; resume carries on exactly where the match stopped, home gives the match up for the home screen.

#include "game/ui/BasePanel.h"

namespace game {

class PausePanel : public BasePanel {
  THRONG_COMPONENT(PausePanel)
 public:
  // Opens the pop-up when a fight is running and it is not open yet; true when it is open afterwards.
  static bool PauseMatch();
  // The player is in a fight: the match scene is fighting and the home screen is closed.
  static bool MatchRunning();

  void OnOpenPanel(const ArgList& args) override;
  void OnClosePanel(const ArgList& args) override;

  void OnClickedResume();
  void OnClickedHome();

 protected:
  void OnDisable() override;

 private:
  void Hold();
  void Release();

  bool holding = false;
  float heldScale = 1;  // the clock's speed before the pause, restored on resume
};

}  // namespace game
