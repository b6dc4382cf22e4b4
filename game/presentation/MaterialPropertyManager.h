#pragma once
// Overrides material values of the renderer beside it without touching the shared material,
// remembering each override by name so one can be taken back; applies an authored sorting layer.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Matrix4x4.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace game {

enum class ValueType : int32_t { Float = 0, Color = 1, Texture = 2, Vector4 = 3, Matrix4x4 = 4 };

struct PropertieData {
  ValueType type = ValueType::Float;
  float value = 0;
  engine::Color color;
  std::shared_ptr<engine::Texture> textrue;
  engine::Vector4 vector4;
  engine::Matrix4x4 matrix4x4;

  void SetValue(float v) {
    type = ValueType::Float;
    value = v;
  }
  void SetValue(engine::Color v) {
    type = ValueType::Color;
    color = v;
  }
  void SetValue(std::shared_ptr<engine::Texture> v) {
    type = ValueType::Texture;
    textrue = std::move(v);
  }
  void SetValue(engine::Vector4 v) {
    type = ValueType::Vector4;
    vector4 = v;
  }
  void SetValue(const engine::Matrix4x4& v) {
    type = ValueType::Matrix4x4;
    matrix4x4 = v;
  }
};

class MaterialPropertyManager : public engine::Component {
  THRONG_COMPONENT(MaterialPropertyManager)
 public:
  int sortingLayerID = 0;
  int sortingOrder = 0;

  engine::Renderer* Render();
  engine::MaterialPropertyBlock& Block() { return block; }
  bool IsEmpty() const { return block.isEmpty(); }

  float GetFloat(const std::string& name) const { return block.GetFloat(name); }
  engine::Color GetColor(const std::string& name) const { return block.GetColor(name); }
  std::shared_ptr<engine::Texture> GetTexture(const std::string& name) const { return block.GetTexture(name); }
  engine::Vector4 GetVector(const std::string& name) const { return block.GetVector(name); }
  engine::Matrix4x4 GetMatrix(const std::string& name) const { return block.GetMatrix(name); }

  void SetFloat(const std::string& name, float value);
  void SetColor(const std::string& name, engine::Color value);
  void SetTexture(const std::string& name, std::shared_ptr<engine::Texture> value);
  void SetVector(const std::string& name, engine::Vector4 value);
  void SetMatrix(const std::string& name, const engine::Matrix4x4& value);

  void ClearProperty(const std::string& name);
  // Forgets every override; the renderer keeps showing them until the next refresh.
  void ClearAll();
  void RefreshProperty();
  // Applies the authored sorting layer and order (also after authored values change).
  void OnValidate();

 protected:
  void Awake() override { OnValidate(); }

 private:
  template <class T>
  void Set(const std::string& name, T value);
  void Write(const std::string& name, const PropertieData& data);

  engine::Handle<engine::Renderer> render;
  engine::MaterialPropertyBlock block;
  std::map<std::string, PropertieData> properties;
};

}  // namespace game
