/*
 * Builds the scene objects the interface hangs from. `BuildInterfaceRoot` comes first, since the
 * touch surface is created under the root it returns. Areas that must cover the whole canvas are
 * anchored from corner to corner with a size delta of zero, so they follow their parent's size
 * without further code.
 */
#include "content/ui/InterfaceRoot.h"

#include "content/ui/InterfaceSprites.h"
#include "engine/core/AppPaths.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTemplates.h"
#include "game/movement/DragSurface.h"
#include "game/movement/InputControl.h"

namespace content {

engine::SceneObject& BuildInterfaceRoot() {
  engine::SceneObject* root = engine::SceneObject::Create("UIRoot");
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  // Must keep to the rule `InterfaceScale` uses, the smaller of the two ratios. If the canvas
  // scaled differently, pictures would be rasterised at one size and drawn at another.
  scaler->mode = engine::CanvasScaler::ScaleMode::FitInside;  // as the art is rasterised
  scaler->referenceResolution = {kCanvasReferenceWidth, kCanvasReferenceHeight};
  engine::SceneObject::Create("EventSystem", &root->transform())->AddComponent<engine::EventSystem>();
  // The focus frame of keys and controllers over every panel, pop-up and toast.
  engine::SceneObject* focus = engine::SceneObject::Create("FocusFrame", &root->transform());
  engine::RectTransform& area = engine::RectOf(*focus);
  area.SetAnchors({0, 0}, {1, 1});
  area.set_sizeDelta({0, 0});
  auto* canvas = focus->AddComponent<engine::Canvas>();
  // Gives the frame a sorting order of its own instead of its place among the root's children, so
  // panels added later don't cover it. A canvas meant to lie above the frame would need an order
  // over 1000.
  canvas->overrideSorting = true;
  canvas->sortingOrder = 1000;
  focus->AddComponent<engine::FocusFrame>();
  return *root;
}

engine::SceneObject& BuildTouchSurface(engine::SceneObject& interfaceRoot) {
  engine::SceneObject* surface = engine::SceneObject::Create("TouchSurface", &interfaceRoot.transform());
  // Moves it to the front of the child list, so the result is the same whether panels were added
  // before or after this call.
  surface->transform().SetAsFirstSibling();
  engine::RectTransform& rt = engine::RectOf(*surface);
  rt.SetAnchors({0, 0}, {1, 1});
  rt.set_sizeDelta({0, 0});
  // Clear: it only catches the pointer, and a clear graphic is never drawn.
  surface->AddComponent<engine::Image>()->set_color(engine::Color::clear());
  surface->AddComponent<game::InputControl>();
  surface->AddComponent<game::DragSurface>();
  return *surface;
}

void RegisterInterfaceTemplates() {
  engine::UiTemplates::RegisterFolder(engine::AppPaths::Asset("ui/Prefab"), "Prefab/");
}

}  // namespace content
