/*
 * Enabled objects register with the shared sorter, which calls back OnSort with their rank, and
 * unregister when disabled.
 */
#include "game/presentation/ObjectSort.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/presentation/SortManger.h"

namespace game {

void ObjectSort::OnEnable() {
  // Registration comes before the renderer check, so an object without one still takes up a rank.
  SortManger::Instance().Add(this);
  if (!render) render = GetComponent<engine::Renderer>();
  engine::Renderer* renderer = render.get();
  if (!renderer) {
    engine::Log::Warning("ObjectSort on '" + gameObject().name() + "' has no renderer to sort");
    return;
  }
  if (!layerNmae.empty()) renderer->set_sortingLayerName(layerNmae);
}

void ObjectSort::OnDisable() { SortManger::Instance().Remove(this); }

// Every instance asks each frame; the sorter ignores all but the first request.
void ObjectSort::Update() { SortManger::Instance().SortObjects(); }

void ObjectSort::OnSort(int sort) {
  if (engine::Renderer* renderer = render.get()) renderer->set_sortingOrder(sort);
}

}  // namespace game
