#pragma once
// A named shader: GLSL sources written for both OpenGL 3.3 and OpenGL ES 3.0, its render state,
// its keywords and its properties with defaults. Shaders are found by name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PropertySheet.h"

namespace engine {

enum class ShaderPropertyType { Float, Color, Vector, Texture, Matrix };
enum class BlendMode { Opaque, AlphaBlend, Additive };
enum class CullMode { Back, Off };
enum class ShaderStage { Vertex, Fragment };
// The same bodies compile as desktop GLSL 3.30 and as GLSL ES 3.00; only the header differs.
enum class GlslDialect { Desktop, Es };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  PropertyValue defaultValue = 0.0f;
};

struct ShaderDesc {
  std::string name;
  // Bodies without a version line: the compiler puts the desktop or ES header and the enabled
  // keywords (as #define NAME 1) in front.
  std::string vertexSource;
  std::string fragmentSource;
  int renderQueue = 2000;  // draw order class: < 2500 opaque, >= 2500 sorted back to front
  BlendMode blend = BlendMode::Opaque;
  bool zWrite = true;
  // See-through surfaces that should read as one sheet: each draw first lays down its own depth,
  // so only its nearest faces blend instead of every layer behind them stacking up.
  bool depthPrepass = false;
  CullMode cull = CullMode::Back;
  std::vector<std::string> keywords;  // at most 16
  std::vector<ShaderProperty> properties;
};

class Shader {
 public:
  static constexpr size_t kMaxKeywords = 16;

  explicit Shader(ShaderDesc desc);
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // The shader of that name (the built-in ones are always there), or nullptr with a warning.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Adds a shader, replacing one of the same name.
  static void Register(std::shared_ptr<Shader> shader);
  // Every property name maps to one id for the life of the process.
  static int PropertyToID(std::string_view name);
  static const std::string& IDToName(int id);

  const std::string& name() const { return desc_.name; }
  const std::string& vertexSource() const { return desc_.vertexSource; }
  const std::string& fragmentSource() const { return desc_.fragmentSource; }
  int renderQueue() const { return desc_.renderQueue; }
  BlendMode blend() const { return desc_.blend; }
  bool zWrite() const { return desc_.zWrite; }
  bool depthPrepass() const { return desc_.depthPrepass; }
  CullMode cull() const { return desc_.cull; }
  const std::vector<std::string>& keywords() const { return desc_.keywords; }
  // The keyword's bit in a variant mask, 0 when the shader has no such keyword.
  uint32_t KeywordBit(std::string_view keyword) const;

  struct Property {
    int id;
    ShaderProperty info;
  };
  const std::vector<Property>& properties() const { return properties_; }
  const Property* FindProperty(int id) const;
  uint64_t id() const { return id_; }

  // The full source of one stage: version header, the keywords of the mask as defines, the body.
  std::string ComposeSource(ShaderStage stage, GlslDialect dialect, uint32_t keywordMask) const;
  // Constructs that one of the two dialects rejects, one line each; empty when the body is portable.
  static std::vector<std::string> PortabilityProblems(std::string_view body);

 private:
  ShaderDesc desc_;
  std::vector<Property> properties_;
  uint64_t id_;
};

}  // namespace engine
