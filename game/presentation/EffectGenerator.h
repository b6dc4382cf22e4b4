#pragma once
// Plays the crowd's short effects from pooled copies of authored templates (the conversion burst,
// the number pops) and holds the crown template shown over the first-ranked leader.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/app/SceneObjectPool.h"

namespace game {

class EffectGenerator : public engine::Component {
  THRONG_COMPONENT(EffectGenerator)
 public:
  engine::Handle<engine::SceneObject> crown;
  // The colour-blind markers, one template per MarkerShape in its order; none: leaders go unmarked.
  std::vector<engine::Handle<engine::SceneObject>> markers;
  engine::Handle<engine::SceneObject> infectEffect;     // burst on a converted member
  engine::Handle<engine::SceneObject> numEffect;        // pop over a new member
  engine::Handle<engine::SceneObject> leaderNumEffect;  // pop over a leader that gains members
  engine::Handle<engine::SceneObject> shield;           // round a leader while it is protected
  float _infectTime = 4;                                // s an effect copy lives before it goes back to its pool
  float _numTime = 4;
  float _leaderNumTime = 4;

  static EffectGenerator* Instance() { return _inst.get(); }

  static void GenInfectEffect(engine::Transform& node, engine::Color col);
  static void GenNumEffect(engine::Transform& node, engine::Color col);
  static void GenLeaderNumEffect(engine::Transform& node, engine::Color col);
  // bindNode: the copy follows `node`; otherwise it stays where it was spawned.
  static void GenEffect(engine::Transform& node, float time, engine::SceneObject* templ, engine::Color col,
                        bool bindNode);

 protected:
  void Awake() override { _inst = this; }

 private:
  static inline engine::Handle<EffectGenerator> _inst;
  // One pool per template for the whole run, so effects outlive a match's objects.
  static std::map<engine::ObjectId, SceneObjectPool, bool (*)(engine::ObjectId, engine::ObjectId)>& Pools();
};

}  // namespace game
