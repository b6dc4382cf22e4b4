/*
 * Swings an element about its starting x with an endless eased tween from -1 to 1: at x = 100 and
 * distance 80 it moves between 20 and 180.
 */
#include "game/ui/SwayMotion.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SwayMotion::OnEnable() {
  engine::RectTransform& rect = engine::RectOf(gameObject());
  // Home is read on the first enabling only, since a later one could find the element wherever its
  // last swing was cut off.
  if (!placed) {
    homeX = rect.anchoredPosition().x;
    placed = true;
  }
  float home = homeX, reach = distance;
  engine::TweenManager::Play(
      engine::Tween::Value(-1, 1, period,
                           [&rect, home, reach](float t) {
                             rect.set_anchoredPosition({home + reach * t, rect.anchoredPosition().y});
                           })
          .SetEase(engine::Ease::InOutQuad)
          .SetLoops(-1, true)
          .SetTarget(gameObject().id()));
}

// The tween writes through a plain reference to the RectTransform, so it must not outlive the
// element.
void SwayMotion::OnDisable() { engine::TweenManager::KillTarget(gameObject().id()); }

}  // namespace game
