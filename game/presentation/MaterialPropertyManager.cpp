/*
 * Each setter records its value by name in a map, writes it into the property block and hands the
 * block to the renderer. The map is what makes taking back a single override possible, since the
 * block is rebuilt from it. Sorting values go to the renderer separately, on creation and on
 * validation.
 */
#include "game/presentation/MaterialPropertyManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace game {

// Looked up on first use and again whenever the handle has gone empty; null if the object has no
// renderer.
engine::Renderer* MaterialPropertyManager::Render() {
  if (!render) render = gameObject().GetComponent<engine::Renderer>();
  return render.get();
}

// Only the field chosen by the type tag is read, so the tag and its value must be set together, as
// SetValue does.
void MaterialPropertyManager::Write(const std::string& name, const PropertieData& data) {
  switch (data.type) {
    case ValueType::Float: block.SetFloat(name, data.value); break;
    case ValueType::Color: block.SetColor(name, data.color); break;
    case ValueType::Texture: block.SetTexture(name, data.textrue); break;
    case ValueType::Vector4: block.SetVector(name, data.vector4); break;
    case ValueType::Matrix4x4: block.SetMatrix(name, data.matrix4x4); break;
  }
}

template <class T>
void MaterialPropertyManager::Set(const std::string& name, T value) {
  PropertieData& data = properties[name];
  // Starting from a blank record drops what an earlier type left behind: a name that held a
  // texture and now gets a float no longer keeps the texture alive.
  data = PropertieData();
  data.SetValue(std::move(value));
  Write(name, data);
  RefreshProperty();
}

void MaterialPropertyManager::SetFloat(const std::string& name, float value) { Set(name, value); }
void MaterialPropertyManager::SetColor(const std::string& name, engine::Color value) { Set(name, value); }
void MaterialPropertyManager::SetTexture(const std::string& name, std::shared_ptr<engine::Texture> value) {
  Set(name, std::move(value));
}
void MaterialPropertyManager::SetVector(const std::string& name, engine::Vector4 value) { Set(name, value); }
void MaterialPropertyManager::SetMatrix(const std::string& name, const engine::Matrix4x4& value) { Set(name, value); }

void MaterialPropertyManager::ClearProperty(const std::string& name) {
  properties.erase(name);
  // Whatever was written straight into Block() is not in the map, so it does not survive this
  // rebuild.
  block.Clear();
  for (const auto& [key, data] : properties) Write(key, data);
  RefreshProperty();
}

void MaterialPropertyManager::ClearAll() {
  properties.clear();
  block.Clear();
}

void MaterialPropertyManager::RefreshProperty() {
  engine::Renderer* renderer = Render();
  if (!renderer) {
    engine::Log::Error("MaterialPropertyManager Render is null!" + gameObject().name());
    return;
  }
  // With nothing overridden the renderer is given no block at all, rather than an empty one.
  if (block.isEmpty()) {
    renderer->SetPropertyBlock(nullptr);
  } else {
    renderer->SetPropertyBlock(block);
  }
}

void MaterialPropertyManager::OnValidate() {
  if (engine::Renderer* renderer = Render()) {
    renderer->set_sortingLayerID(sortingLayerID);
    renderer->set_sortingOrder(sortingOrder);
  }
}

}  // namespace game
