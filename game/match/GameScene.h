#pragma once
// Runs matches: loads the arena beside the game scene, has the roster build the crowds, starts the
// fight, keeps the clock and the ranking, turns deaths into kill rewards and relives, zooms the
// camera out as the player's crowd grows, ends the match and prepares the next one.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/app/EventListenerDelegate.h"
#include "game/match/SceneState.h"

namespace engine {
class Animator;
}

namespace game {

class Role;

class GameScene : public engine::Component {
  THRONG_COMPONENT(GameScene)
 public:
  static constexpr float kRankInterval = 0.5f;  // s of game clock between ranking recounts
  static constexpr int kKillReward = 10;        // members a killer of a robot gains

  std::string sceneName;                    // arena scene loaded beside the game scene; empty: the arena is part of it
  float time = 120;                         // s, > 0: length of a match
  engine::Handle<engine::Animator> effect;  // template of the zoom-out effect, with a state "Effect"
  engine::Handle<engine::Animator> effectObj;  // its copy, made when enabled
  SceneState sceneState = SceneState::Non;
  // Robots waiting to come back with the game-clock time they are due, in death order (the order
  // of relives must not depend on addresses, or seeded runs would differ).
  std::vector<std::pair<std::shared_ptr<Role>, float>> relives;
  std::vector<std::shared_ptr<Role>> temp;  // robots brought back in this frame
  float beginTime = 0;                      // s elapsed in the current fight
  float nextRankRefreshTime = 0;            // game clock of the next ranking recount, s
  int reliveCount = 0;                      // robots brought back since the fight started (for reports)

  GameScene() = default;
  // A copy takes the settings; the match state belongs to the original.
  GameScene(const GameScene& other);

  // The last match scene created; empty once it is gone.
  static GameScene* Current() { return current.get(); }
  SceneState State() const { return sceneState; }
  float RemainTime() const { return time - beginTime; }

  virtual engine::Routine Prepare();
  virtual void OnComplate();
  virtual void Unload();
  virtual void OnPrepared();

  void OnStartFight(MsgType type, const MsgArgs& args);
  void OnRoleDead(MsgType msg, const MsgArgs& arg);
  void OnRestart(MsgType type, const MsgArgs& args);
  engine::Routine StartFight();
  // Wipes the whole preferences store; meant to be bound to a debug control.
  void DeleteData();

 protected:
  void Awake() override { current = this; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen(bool listen);
  void StartPreparing();
  void UpdateZoom();
  void ReliveDue();
  void ReserveBodies();

  static inline engine::Handle<GameScene> current;
  engine::RoutineId preparing = 0;
};

}  // namespace game
