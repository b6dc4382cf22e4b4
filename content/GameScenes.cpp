#include "content/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/app/AndroidSimulate.h"

namespace content {

void RegisterScenes() {
  engine::SceneManager::RegisterScene(kGameScene, [] {
    // Services that create themselves on first use hang under this object.
    engine::SceneObject::Create("SuperManager");
    engine::SceneObject::Create("Physics")->AddComponent<game::AndroidSimulate>();
  });
}

}  // namespace content
