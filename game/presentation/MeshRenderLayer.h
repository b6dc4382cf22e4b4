#pragma once
// Applies an authored sorting layer and order to the mesh renderer beside it when it is created.

#include <string>

#include "engine/core/Component.h"

namespace game {

class MeshRenderLayer : public engine::Component {
  THRONG_COMPONENT(MeshRenderLayer)
 public:
  MeshRenderLayer() = default;
  MeshRenderLayer(int orderInLayer, std::string sortingLayer)
      : _orderInLayer(orderInLayer), _sortingLayer(std::move(sortingLayer)) {}
  MeshRenderLayer(const MeshRenderLayer&) = default;

  int _orderInLayer = 0;
  std::string _sortingLayer;  // surrounding white space is trimmed; blank keeps the renderer's layer

 protected:
  void Awake() override;
};

}  // namespace game
