#pragma once
// The burst of gold coins that flies to the home panel's gold counter, with a callback when the first lands.

#include <functional>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "game/app/SceneObjectPool.h"
#include "game/app/SingletonMono.h"
#include "game/ui/Fly.h"

namespace game {

class GoldEffect : public SingletonMono<GoldEffect> {
  THRONG_COMPONENT(GoldEffect)
 public:
  GoldEffect() = default;
  // Copies share no pool: each builds its own on first use.
  GoldEffect(const GoldEffect& other)
      : SingletonMono<GoldEffect>(other), templ(other.templ), fly(other.fly), count(other.count) {}

  engine::Handle<engine::SceneObject> templ;  // the coin to clone
  engine::Handle<Fly> fly;
  int count = 10;  // coins per burst

  // begin and end in this object's space (reference pixels). func runs once, when the first coin lands;
  // a new burst before that replaces it.
  void Play(engine::Vector3 begin, engine::Vector3 end, std::function<void()> func);

 private:
  SceneObjectPool pool;
  bool poolCreated = false;
  std::function<void()> callback;
};

}  // namespace game
