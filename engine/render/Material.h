#pragma once
// A shader with the values it draws with (colours, floats, textures), its keywords and render
// queue. Renderers share materials; per-renderer changes go through property blocks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PropertySheet.h"
#include "engine/render/Shader.h"

namespace engine {

class Material {
 public:
  // A missing shader is logged and replaced by the error shader, so the material still draws.
  explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
  // A copy is a separate material with the same shader, values and keywords.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::string name;
  // Lets renderers of this material with the same mesh share one draw call.
  bool enableInstancing = true;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void set_shader(std::shared_ptr<Shader> shader);

  // The shader's queue unless set; 0..5000. At 2500 and above drawn sorted, after the opaque world.
  int renderQueue() const;
  void set_renderQueue(int queue);

  // "_Color", "_MainTex" and "_MainTex_ST" (scale in xy, offset in zw).
  Color color() const { return GetColor("_Color"); }
  void set_color(Color c) { SetColor("_Color", c); }
  // nullptr unless a texture was set (the shader's default is not reported).
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureScale() const;
  void set_mainTextureScale(Vector2 scale);
  Vector2 mainTextureOffset() const;
  void set_mainTextureOffset(Vector2 offset);

  // The shader declares this property.
  bool HasProperty(std::string_view name) const;
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetFloat(int id, float value) { values_.Set(id, value); }
  void SetColor(std::string_view name, Color value) { values_.Set(Shader::PropertyToID(name), value); }
  void SetVector(std::string_view name, Vector4 value) { values_.Set(Shader::PropertyToID(name), value); }
  void SetMatrix(std::string_view name, const Matrix4x4& value) { values_.Set(Shader::PropertyToID(name), value); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
  // The set value, else the shader's default, else zero (white for colours).
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Matrix4x4 GetMatrix(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;

  // Keywords pick the shader variant; ones the shader does not know are kept but change nothing.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }
  uint32_t keywordMask() const { return keywordMask_; }

  // Values set on this material (not the shader's defaults).
  const PropertySheet& values() const { return values_; }
  // The value the shader sees for `id`: this material's, else the shader's default, else nullptr.
  const PropertyValue* Resolve(int id) const;
  uint64_t id() const { return id_; }

 private:
  template <class T>
  T Get(std::string_view name, T fallback) const;
  void UpdateKeywordMask();

  std::shared_ptr<Shader> shader_;
  int renderQueue_ = -1;
  PropertySheet values_;
  std::vector<std::string> keywords_;
  uint32_t keywordMask_ = 0;
  uint64_t id_;
};

}  // namespace engine
