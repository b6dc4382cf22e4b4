#pragma once
// The heads-up display while a match runs: the clock, the leaderboard with the player's own row,
// the kill count and notice, the drag hint and the competitors' badges; it preloads the ads of
// the screens that follow and opens the death, end and collect-tip panels.

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/app/EventListenerDelegate.h"
#include "game/data/SkinValue.h"
#include "game/ui/BasePanel.h"
#include "game/ui/GuidePost.h"
#include "game/ui/RankItem.h"
#include "game/ui/TimeInfo.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

class GamePanel : public BasePanel {
  THRONG_COMPONENT(GamePanel)
 public:
  std::vector<engine::Handle<RankItem>> TopRank;  // entry k shows the competitor ranked k + 1
  engine::Handle<RankItem> selfRank;
  engine::Handle<engine::Text> text_killnum;
  engine::Handle<engine::SceneObject> killNode;  // may be missing: then no kill notice
  engine::Handle<engine::Text> killValue;
  engine::Handle<engine::SceneObject> guidFinger;
  std::string giveIteminfo;  // the toast at the start of a match
  int giveItemMembers = 10;  // members the toast's gift adds to the player's waiting crowd, >= 0
  TimeInfo time;
  GuidePost guidePost;
  std::optional<SkinValue> currentCollectInfo;

  void OnOpenPanel(const ArgList& args) override;

  void OnPlayerDead(MsgType type, const MsgArgs& args);
  void OnGameEnd(MsgType type, const MsgArgs& args);
  void UpdateRank(MsgType type = MsgType::UpdateRank, const MsgArgs& args = {});
  void UpdateKillNum(MsgType type = MsgType::UpdateKillNum, const MsgArgs& args = {});
  void OnMemberCreateComplate(MsgType type, const MsgArgs& args);
  void OnRoleDead(MsgType type, const MsgArgs& args);
  void OnCollectSkinTip(MsgType type, const MsgArgs& args);

  // The interface camera: the first camera among the children of the panel container's parent.
  engine::Camera* uicamer();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen(bool listen);
  void GiveItem();
  void OnAdLoad();
  engine::Routine ShowKill();

  engine::Handle<engine::Camera> uicamer_;
};

}  // namespace game
