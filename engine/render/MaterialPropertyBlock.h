#pragma once
// Per-renderer overrides of material values: a renderer given a block draws with the block's
// values in place of its shared material's, and the material itself stays untouched.

#include <memory>
#include <string_view>

#include "engine/render/PropertySheet.h"
#include "engine/render/Shader.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float v) { values_.Set(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v) { values_.Set(id, v); }
  void SetColor(std::string_view name, Color v) { values_.Set(Shader::PropertyToID(name), v); }
  void SetColor(int id, Color v) { values_.Set(id, v); }
  void SetVector(std::string_view name, Vector4 v) { values_.Set(Shader::PropertyToID(name), v); }
  void SetMatrix(std::string_view name, const Matrix4x4& v) { values_.Set(Shader::PropertyToID(name), v); }
  // A null texture removes the override.
  void SetTexture(std::string_view name, std::shared_ptr<Texture> v);

  // The override, or zero (white for colours, identity for matrices, nullptr for textures).
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Matrix4x4 GetMatrix(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const { return values_.Find(Shader::PropertyToID(name)) != nullptr; }

  void Clear() { values_.Clear(); }
  bool isEmpty() const { return values_.empty(); }
  const PropertySheet& values() const { return values_; }
  bool operator==(const MaterialPropertyBlock&) const = default;

 private:
  template <class T>
  T Get(std::string_view name, T fallback) const {
    const T* v = values_.FindAs<T>(Shader::PropertyToID(name));
    return v ? *v : fallback;
  }
  PropertySheet values_;
};

}  // namespace engine
