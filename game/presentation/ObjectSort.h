#pragma once
// Marks a renderer to be drawn in order of its object's height: higher objects over lower ones.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Renderer;
}

namespace game {

class ObjectSort : public engine::Component {
  THRONG_COMPONENT(ObjectSort)
 public:
  ObjectSort() = default;
  explicit ObjectSort(std::string layerName) : layerNmae(std::move(layerName)) {}
  ObjectSort(const ObjectSort&) = default;

  std::string layerNmae;  // authored sorting layer; empty keeps the renderer's layer

  // The renderer's order within its layer becomes `sort`.
  void OnSort(int sort);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Handle<engine::Renderer> render;
};

}  // namespace game
