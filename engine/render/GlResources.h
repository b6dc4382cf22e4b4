#pragma once
// The OpenGL copies of meshes, textures and compiled shader variants, made on first use, kept
// while used and dropped when nothing has drawn them for a while. Needs a current GL context.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlRenderTargets.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  uint64_t version = 0;
  int lastUsedFrame = 0;
};

struct GpuProgram {
  unsigned program = 0;
  bool failed = false;
  int viewProjection = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1;
  int ambientSky = -1, ambientGround = -1, fogColor = -1, fogRange = -1;
  struct Uniform {
    int propertyId;
    int location;
    ShaderPropertyType type;
    int textureUnit;  // for textures
  };
  std::vector<Uniform> uniforms;
  uint64_t globalsEpoch = 0;  // the camera whose values it holds
};

class GlResources {
 public:
  GlResources() = default;
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  // The mesh's buffers in a vertex array whose per-instance attributes (4..8) are enabled;
  // their pointers are set per draw.
  const GpuMesh& Mesh(const engine::Mesh& mesh);
  // A render target's colour texture, else the texture's pixels uploaded (again when they changed).
  unsigned Texture(const engine::Texture& texture);
  GlRenderTargets& targets() { return targets_; }
  // nullptr when the variant does not compile (logged once).
  const GpuProgram* Program(const Shader& shader, uint32_t keywordMask);
  GpuProgram* MutableProgram(const Shader& shader, uint32_t keywordMask);

  // Frees what has not been used for a while; call once a frame.
  void EndFrame();
  int frame() const { return frame_; }

  // Compiles and links one variant in a dialect and throws it away; false with the driver's log.
  static bool TryCompile(const Shader& shader, uint32_t keywordMask, GlslDialect dialect, std::string& log);
  // Whether the context accepts GLSL ES 3.00 sources.
  static bool SupportsEsShaders();

 private:
  struct GpuTexture {
    unsigned name = 0;
    uint64_t version = 0;
    int lastUsedFrame = 0;
    // Set when the texture dropped its pixels: then this is the only copy, kept while it lives.
    std::weak_ptr<const void> onlyCopyOf;
  };
  struct ProgramKey {
    uint64_t shader;
    uint32_t mask;
    bool operator==(const ProgramKey&) const = default;
  };
  struct ProgramKeyHash {
    size_t operator()(const ProgramKey& k) const { return std::hash<uint64_t>()(k.shader * 131 + k.mask); }
  };

  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::unordered_map<ProgramKey, GpuProgram, ProgramKeyHash> programs_;
  GlRenderTargets targets_;
  int frame_ = 0;
};

}  // namespace engine
