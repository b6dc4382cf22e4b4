#pragma once
// Scatters still, enlarged and marked copies of the skin the player is collecting over the walkable
// area at match start; the player's leader collects them by touch. What is left is put away at the end.

#include <map>

#include "engine/core/Handle.h"
#include "game/app/EventListenerDelegate.h"
#include "game/app/SceneObjectPool.h"
#include "game/crowd/Leader.h"

namespace game {

class CollectSpawner : public game::Leader {
  THRONG_COMPONENT(CollectSpawner)
 public:
  CollectSpawner() = default;
  // A copy is a new spawner: settings carry over, pieces and markers do not.
  CollectSpawner(const CollectSpawner& other);

  static constexpr int kPieceLayer = 20;  // shared with the neutral people: every crowd may touch a piece

  int count = 4;                               // pieces placed per match, >= 0
  float scale = 2;                             // factor on a piece's body and its marker, > 0
  engine::Handle<engine::SceneObject> effect;  // the marker shown on each piece
  // Pieces never fight: a piece touched by a crowd is either collected or left where it is.
  int Ability() const override { return -1; }

  void OnStartFight(MsgType type, const MsgArgs& args);
  void OnDestroyItem(MsgType type, const MsgArgs& args);
  void CollectEvent(MsgType type, const MsgArgs& args);
  void SpawnerItem();
  void MemberInit(LeaderMember& member);

  const SceneObjectPool& effectPool() const { return pool; }
  size_t effectCount() const { return effects.size(); }
  engine::SceneObject* EffectOf(const LeaderMember* member) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SceneObjectPool pool;
  std::map<const LeaderMember*, engine::Handle<engine::SceneObject>> effects;
};

}  // namespace game
