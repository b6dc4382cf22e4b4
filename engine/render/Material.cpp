/*
 * Stores a material's own values over its shader's defaults and turns its keywords into the bit
 * mask that picks a shader variant. Names become integer ids through Shader::PropertyToID, and the
 * numeric getters go through Resolve, which looks at the set values first and the shader second.
 * The mask depends on both the keyword list and the shader, so it is rebuilt whenever either
 * changes.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {

namespace {

uint64_t NextMaterialId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Other methods dereference shader_ without a test, so the built-in error shader must be
// registered before a material is made without a shader.
std::shared_ptr<Shader> OrErrorShader(std::shared_ptr<Shader> shader, const std::string& material) {
  if (shader) return shader;
  Log::Error("render", "material '" + material + "' has no shader; drawing it with " + BuiltinShaders::kError);
  return Shader::Find(BuiltinShaders::kError);
}

}  // namespace

// The name is initialised before shader_, in declaration order, so the error message can already
// use it.
Material::Material(std::shared_ptr<Shader> shader, std::string materialName)
    : name(std::move(materialName)), shader_(OrErrorShader(std::move(shader), name)), id_(NextMaterialId()) {}

Material::Material(const Material& other)
    : name(other.name),
      enableInstancing(other.enableInstancing),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      values_(other.values_),
      keywords_(other.keywords_),
      keywordMask_(other.keywordMask_),
      id_(NextMaterialId()) {}

void Material::set_shader(std::shared_ptr<Shader> shader) {
  shader_ = OrErrorShader(std::move(shader), name);
  UpdateKeywordMask();
}

int Material::renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }

// Any negative queue means "use the shader's" and is stored as -1; 6000 is stored as 5000.
void Material::set_renderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : std::min(queue, 5000); }

Vector2 Material::mainTextureScale() const {
  Vector4 st = GetVector("_MainTex_ST");
  return {st.x, st.y};
}

// Scale and offset share one vector, so it is read first to keep the other half: (1, 1, 0.5, 0)
// with scale (2, 2) becomes (2, 2, 0.5, 0).
void Material::set_mainTextureScale(Vector2 scale) {
  Vector4 st = GetVector("_MainTex_ST");
  SetVector("_MainTex_ST", {scale.x, scale.y, st.z, st.w});
}

Vector2 Material::mainTextureOffset() const {
  Vector4 st = GetVector("_MainTex_ST");
  return {st.z, st.w};
}

void Material::set_mainTextureOffset(Vector2 offset) {
  Vector4 st = GetVector("_MainTex_ST");
  SetVector("_MainTex_ST", {st.x, st.y, offset.x, offset.y});
}

bool Material::HasProperty(std::string_view property) const {
  return shader_->FindProperty(Shader::PropertyToID(property)) != nullptr;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
  int id = Shader::PropertyToID(property);
  if (value) {
    values_.Set(id, std::move(value));
  } else {
    // Removing the entry, rather than storing null, lets Resolve reach the shader's default again.
    values_.Remove(id);
  }
}

const PropertyValue* Material::Resolve(int id) const {
  if (const PropertyValue* v = values_.Find(id)) return v;
  if (const Shader::Property* p = shader_->FindProperty(id)) return &p->info.defaultValue;
  return nullptr;
}

// A value stored under another type yields the fallback without conversion: GetFloat on a property
// set as a colour returns 0.
template <class T>
T Material::Get(std::string_view property, T fallback) const {
  const PropertyValue* v = Resolve(Shader::PropertyToID(property));
  const T* typed = v ? std::get_if<T>(v) : nullptr;
  return typed ? *typed : fallback;
}

float Material::GetFloat(std::string_view n) const { return Get<float>(n, 0.0f); }
Color Material::GetColor(std::string_view n) const { return Get<Color>(n, Color::white()); }
Vector4 Material::GetVector(std::string_view n) const { return Get<Vector4>(n, Vector4{}); }
Matrix4x4 Material::GetMatrix(std::string_view n) const { return Get<Matrix4x4>(n, Matrix4x4::identity()); }

std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
  const auto* t = values_.FindAs<std::shared_ptr<Texture>>(Shader::PropertyToID(n));
  return t ? *t : nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
  // Keeps the list free of duplicates.
  if (IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  UpdateKeywordMask();
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase(keywords_, keyword);
  UpdateKeywordMask();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Starts from zero so that bits of disabled keywords or of the previous shader do not linger.
// Keywords the old shader did not know can take effect here after a shader change.
void Material::UpdateKeywordMask() {
  keywordMask_ = 0;
  for (const std::string& k : keywords_) keywordMask_ |= shader_->KeywordBit(k);
}

}  // namespace engine
