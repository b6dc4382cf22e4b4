/*
 * Maps property and shader names to shared, process-wide tables and assembles the GLSL text for a
 * shader variant. Both tables are function-local statics, so they are built on first use, and the
 * shader table starts out holding the built-in descriptions. Constructing a Shader trims its
 * keywords and turns its property names into ids, which FindProperty then compares as plain
 * integers. A variant goes through KeywordBit to form a mask and then through ComposeSource, which
 * reads the same bit positions back.
 */
#include "engine/render/Shader.h"

#include <atomic>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {

namespace {

struct PropertyNames {
  std::unordered_map<std::string, int> ids;
  // Slot 0 is taken by the empty name, so real ids start at 1 and IDToName has something to return
  // for an unknown id.
  std::vector<std::string> names{""};
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> registry = [] {
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    for (ShaderDesc& desc : BuiltinShaders::Descriptions()) {
      // The name is copied first because the next line moves the whole description away.
      std::string name = desc.name;
      shaders[name] = std::make_shared<Shader>(std::move(desc));
    }
    return shaders;
  }();
  return registry;
}

uint64_t NextShaderId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Shader::Shader(ShaderDesc desc) : desc_(std::move(desc)), id_(NextShaderId()) {
  if (desc_.keywords.size() > kMaxKeywords) {
    Log::Error("render", "shader '" + desc_.name + "' declares " + std::to_string(desc_.keywords.size()) +
                             " keywords; only the first " + std::to_string(kMaxKeywords) + " are used");
    desc_.keywords.resize(kMaxKeywords);
  }
  // Runs after the keyword trim and keeps the declared order, so FindProperty returns the first of
  // two properties that share a name.
  for (const ShaderProperty& p : desc_.properties) properties_.push_back({PropertyToID(p.name), p});
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  if (it != registry.end()) return it->second;
  Log::Warning("render", "no shader named '" + std::string(name) + "'");
  return nullptr;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
  if (!shader) return;
  // std::move is only a cast here: the key is read through shader before the assignment empties
  // it. Holders of a replaced shader keep their old object.
  Registry()[shader->name()] = std::move(shader);
}

int Shader::PropertyToID(std::string_view name) {
  PropertyNames& names = Names();
  // The candidate id is the next free slot in names, and it is stored only if the name is new. The
  // first name gets id 1 and its text lands in slot 1, so the two containers must grow together.
  auto [it, inserted] = names.ids.try_emplace(std::string(name), static_cast<int>(names.names.size()));
  if (inserted) names.names.emplace_back(name);
  return it->second;
}

const std::string& Shader::IDToName(int id) {
  const PropertyNames& names = Names();
  if (id <= 0 || static_cast<size_t>(id) >= names.names.size()) return names.names[0];
  return names.names[static_cast<size_t>(id)];
}

uint32_t Shader::KeywordBit(std::string_view keyword) const {
  for (size_t i = 0; i < desc_.keywords.size(); ++i) {
    // The position in the list is the bit: the third keyword yields 4. The constructor's limit of
    // 16 keeps the shift in range.
    if (desc_.keywords[i] == keyword) return 1u << i;
  }
  return 0;
}

std::string Shader::ComposeSource(ShaderStage stage, GlslDialect dialect, uint32_t keywordMask) const {
  std::string source = dialect == GlslDialect::Desktop
                           ? "#version 330 core\n"
                           : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  // GLSL wants the version line first, so the defines follow the header. Mask 5 defines keywords 0
  // and 2; bits past the list are ignored.
  for (size_t i = 0; i < desc_.keywords.size(); ++i) {
    if (keywordMask & (1u << i)) source += "#define " + desc_.keywords[i] + " 1\n";
  }
  // Compiler messages then count lines of the body as written.
  source += "#line 1\n";
  source += stage == ShaderStage::Vertex ? desc_.vertexSource : desc_.fragmentSource;
  return source;
}

std::vector<std::string> Shader::PortabilityProblems(std::string_view body) {
  // Desktop-only or pre-3.0 spellings; the header supplies version and precision.
  static const std::pair<const char*, const char*> kRules[] = {
      {"#version", "a version line (the header adds it)"},
      {"precision ", "a precision statement (the ES header adds it)"},
      {"gl_FragColor", "gl_FragColor (declare an out variable)"},
      {"texture2D", "texture2D (use texture)"},
      {"attribute ", "attribute (use in)"},
      {"varying ", "varying (use in/out)"},
      {"binding", "a layout binding (not in ES 3.00)"},
      {"double", "double precision (not in ES)"},
      {"noperspective", "noperspective (not in ES)"},
      {"gl_ClipDistance", "clip distances (not in ES 3.00)"},
      {"texelFetchOffset", "texelFetchOffset with a sampler type ES lacks"},
      {"sampler1D", "1D samplers (not in ES)"},
      {"samplerBuffer", "buffer samplers (not in ES 3.00)"},
  };
  std::vector<std::string> problems;
  for (const auto& [needle, why] : kRules) {
    // A plain text search, so a match inside a comment or a longer word counts too. Each rule
    // reports at most once, in table order.
    if (body.find(needle) != std::string_view::npos) problems.push_back(why);
  }
  return problems;
}

const Shader::Property* Shader::FindProperty(int id) const {
  for (const Property& p : properties_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

}  // namespace engine
