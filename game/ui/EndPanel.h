#pragma once
// The settlement screen after a match: credits experience and gold for the final rank, keeps the
// record crowd size, lists every competitor with the rewards of its rank, offers a video that opens
// the lucky wheel, and on continue credits the rank's reward again and goes home.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "game/roster/RoleState.h"
#include "game/ui/BasePanel.h"

namespace engine {
class Button;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class Role;
class SettlementItem;

class EndPanel : public BasePanel {
  THRONG_COMPONENT(EndPanel)
 public:
  // Row k shows the competitor ranked k + 1; one row per competitor.
  std::vector<engine::Handle<SettlementItem>> allranklist;
  std::shared_ptr<const engine::Sprite> myBG;        // the player's own row
  std::shared_ptr<const engine::Sprite> otherBG;     // everyone else's
  engine::Color rankColor = engine::Color::white();  // the rank text from 4th on
  engine::Handle<engine::Button> button_ad;          // may be absent: no video offer
  // The headline of this screen, each may be absent: the gold and experience the player gets here
  // in all, and the note shown when that is the rank's reward twice over.
  engine::Handle<engine::Text> text_getgold;
  engine::Handle<engine::Text> text_getexp;
  engine::Handle<engine::SceneObject> obj_twice;

  bool canShowAd = false;
  int getGold = 0;   // gold credited on opening
  int getScore = 0;  // the player's crowd size at the end

  static int GetExpByRank(int rank);
  // Only a competitor alive at the end (`Complate`) earns gold.
  static int GetGoldNumByRank(int rank, RoleState state);

  void OnOpenPanel(const ArgList& obj) override;
  void OnContinue();
  void OnClickedAd();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowReward(const Role& player);
  void FillRankList();
  void ContinueAction();
};

}  // namespace game
