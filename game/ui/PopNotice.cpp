#include "game/ui/PopNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PopNotice::OnEnable() {
  engine::RectTransform& rect = engine::RectOf(gameObject());
  engine::TweenManager::Play(engine::Tween::Value(popScale, 1, 0.25f,
                                                  [&rect](float s) {
                                                    rect.set_localScale({s, s});
                                                  })
                                 .SetEase(engine::Ease::OutBack)
                                 .SetTarget(gameObject().id()));
  // Shown again before it went: the notice stays its full time from the latest showing.
  CancelInvoke("Hide");
  Invoke("Hide", seconds, [this] { gameObject().SetActive(false); });
}

void PopNotice::OnDisable() { engine::TweenManager::KillTarget(gameObject().id()); }

}  // namespace game
