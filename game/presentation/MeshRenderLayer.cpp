/*
 * On creation, copies the authored order and the trimmed layer name to the mesh renderer on the
 * same object, and does nothing if there is none.
 */
#include "game/presentation/MeshRenderLayer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

std::string Trim(const std::string& text) {
  constexpr const char* kSpace = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return {};
  // For "  UI " first is 2 and the last non-space is 3, so 3 - 2 + 1 = 2 characters are kept.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void MeshRenderLayer::Awake() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  renderer->set_sortingOrder(_orderInLayer);
  _sortingLayer = Trim(_sortingLayer);
  if (!_sortingLayer.empty()) renderer->set_sortingLayerName(_sortingLayer);
}

}  // namespace game
