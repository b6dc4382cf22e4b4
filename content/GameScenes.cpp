#include "content/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/app/AndroidSimulate.h"
#include "game/app/MainMono.h"

namespace content {

void RegisterScenes() {
  engine::SceneManager::RegisterScene(kGameScene, [] {
    // Services that create themselves on first use hang under this object.
    engine::SceneObject::Create("SuperManager");
    engine::SceneObject::Create("Physics")->AddComponent<game::AndroidSimulate>();
    // Start-up bookkeeping; no first panel until the panels exist.
    engine::SceneObject::Create("MainMono")->AddComponent<game::MainMono>();
  });
}

}  // namespace content
