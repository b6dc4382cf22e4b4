#include "game/presentation/LeaderMarker.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/services/GameSettings.h"

namespace game {

void LeaderMarker::OnEnable() {
  GameSettings::eventColorBlindChanged.Subscribe(this, [this] { Refresh(); });
  Refresh();
}

void LeaderMarker::OnDisable() { GameSettings::eventColorBlindChanged.Unsubscribe(this); }

// The renderers rather than the object: the marker keeps its place in the leader's hierarchy either way.
void LeaderMarker::Refresh() {
  bool show = GameSettings::ColorBlind();
  for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>())
    renderer->set_enabled(show);
}

bool LeaderMarker::Shown() const {
  for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>()) {
    if (renderer->enabled()) return true;
  }
  return false;
}

}  // namespace game
