/*
 * Builds the piece spawner on an inactive holder and activates it last, so the component is
 * enabled with its count, scale and marker in place; the holder keeps ownership of it.
 */
#include "content/match/CollectPieces.h"

#include "content/effects/CollectMarker.h"
#include "engine/core/SceneObject.h"
#include "game/crowd/CollectSpawner.h"

namespace content {

game::CollectSpawner& BuildCollectSpawner() {
  engine::SceneObject* holder = engine::SceneObject::Create("CollectSpawner");
  holder->set_layer(game::CollectSpawner::kPieceLayer);
  holder->SetActive(false);  // enabled once its marker is set
  auto* spawner = holder->AddComponent<game::CollectSpawner>();
  spawner->count = 4;
  spawner->scale = 2;
  spawner->effect = CollectMarker();
  holder->SetActive(true);
  return *spawner;
}

}  // namespace content
