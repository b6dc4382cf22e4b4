#pragma once
// The screen shown when the player's crowd is wiped out: rank, killer and the consolation experience,
// with a way home and, while a video is on offer, a video that starts a new match with extra members.

#include "engine/core/Handle.h"
#include "game/ui/BasePanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class KillPanel : public BasePanel {
  THRONG_COMPONENT(KillPanel)
 public:
  static constexpr int kReviveMembers = 10;  // extra members the next match starts with after the video

  engine::Handle<engine::Text> text_rank;
  engine::Handle<engine::Text> text_killer;
  engine::Handle<engine::Text> text_reward;
  engine::Handle<engine::Button> ad_btn;  // may be absent: then only the way home exists

  bool canShowAd = false;  // the video may still be offered on this screen
  float gameTime = 0;      // s of the match when the player died
  int openings = 0;        // counts the openings, so an ad's answer knows whether its screen is still up

  // [0] the dead competitor, [1] the killer (both std::shared_ptr<Role>), [2] the match time (float).
  void OnOpenPanel(const ArgList& obj) override;
  void OnGameRestart();
  void OnGameRestartEx();

 protected:
  void Update() override;

 private:
  void GameRestart(bool restart);
  // True while the screen opened as `opening` is still up; an ad's answer acts only then.
  bool InCharge(int opening) const;
};

}  // namespace game
