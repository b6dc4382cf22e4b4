#include "content/ui/PanelRoot.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MatchPause.h"
#include "game/ui/UIPanelManager.h"
#include "game/ui/UiComponentReaders.h"

namespace content {

engine::SceneObject& BuildPanelContainer(engine::SceneObject& interfaceRoot) {
  // The interface is drawn by the canvas pass; this camera draws nothing and clears nothing. It gives
  // panels a view to convert positions with, in drawable pixels.
  engine::SceneObject* view = engine::SceneObject::Create("UICamera", &interfaceRoot.transform());
  auto* camera = view->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->cullingMask = 0;
  camera->clearFlags = engine::CameraClearFlags::Nothing;
  camera->depth = 100;

  engine::SceneObject* panels = engine::SceneObject::Create("Panels", &interfaceRoot.transform());
  engine::RectTransform& rect = engine::RectOf(*panels);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.set_sizeDelta({0, 0});
  panels->AddComponent<game::UIPanelManager>();
  panels->AddComponent<game::MatchPause>();
  return *panels;
}

void RegisterGameInterfaceComponents() { game::RegisterUiComponentReaders(); }

}  // namespace content
