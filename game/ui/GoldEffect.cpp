/*
 * Supplies pooled coins to Fly and takes them back as they land. The pool is set up on the first
 * usable Play and reused by later bursts.
 */
#include "game/ui/GoldEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void GoldEffect::Play(engine::Vector3 begin, engine::Vector3 end, std::function<void()> func) {
  callback = std::move(func);
  Fly* flying = fly.get();
  if (!flying || !templ) return;
  if (!poolCreated) {
    poolCreated = true;
    pool.CreatePool(templ.get(), 0);
    pool.Spawned = [this](engine::SceneObject& coin) {
      coin.SetActive(true);
      coin.transform().SetParent(&transform(), false);
      // Reset on each spawn, so a reused coin starts at its normal size.
      engine::RectOf(coin).set_localScale({1, 1});
    };
    pool.Recycled = [](engine::SceneObject& coin) { coin.SetActive(false); };
  }
  // Coins may land after this effect is gone; the handle lets the callback notice that.
  engine::Handle<GoldEffect> self(this);
  flying->Play(
      begin, end, count, [this] { return pool.Spawn(); },
      [self](engine::SceneObject* coin) {
        GoldEffect* effect = self.get();
        if (!effect) return;
        effect->pool.Recycle(coin);
        // The first coin handed back runs the callback, not the last: of ten coins, the other nine
        // are just recycled.
        if (effect->callback) {
          // Cleared before it runs: the callback may start another burst.
          auto run = std::move(effect->callback);
          effect->callback = nullptr;
          run();
        }
      });
}

}  // namespace game
