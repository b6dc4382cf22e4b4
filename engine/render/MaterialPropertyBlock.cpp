/*
 * Sets texture overrides and reads overrides back by name, with a neutral fallback where none is
 * set; the material's own value is not consulted.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> v) {
  int id = Shader::PropertyToID(name);
  if (v) {
    values_.Set(id, std::move(v));
  } else {
    // Null erases the entry instead of storing an empty pointer, so HasProperty turns false and
    // the material's own texture applies again.
    values_.Remove(id);
  }
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const { return Get<float>(name, 0.0f); }
Color MaterialPropertyBlock::GetColor(std::string_view name) const { return Get<Color>(name, Color::white()); }
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const { return Get<Vector4>(name, Vector4{}); }
Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name) const {
  return Get<Matrix4x4>(name, Matrix4x4::identity());
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
  return Get<std::shared_ptr<Texture>>(name, nullptr);
}

}  // namespace engine
