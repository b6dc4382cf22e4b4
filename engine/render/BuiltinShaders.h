#pragma once
// The shaders every game build has: lit and unlit surfaces, particles, blob shadows and the
// occluder fade, with the names materials find them by.

#include <memory>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class BuiltinShaders {
 public:
  // Vertex colour x _Color x _MainTex, lit by the directional light, with sky ambient and fog.
  static constexpr const char* kLit = "Throng/Lit";
  // Vertex colour x _Color x _MainTex with fog, no lighting.
  static constexpr const char* kUnlit = "Throng/Unlit";
  // As unlit, alpha blended (queue 3000).
  static constexpr const char* kUnlitTransparent = "Throng/UnlitTransparent";
  // Camera-facing particles, alpha blended, a soft disc unless given a texture.
  static constexpr const char* kParticle = "Throng/Particle";
  // Round soft shadows on the ground under characters.
  static constexpr const char* kBlobShadow = "Throng/BlobShadow";
  // The lit look with its opacity scaled by _OcclusionAlpha (queue 3000); with the alpha-clip
  // keyword, texels below _Cutout are cut away as on alpha-tested originals.
  static constexpr const char* kOcclusion = "Tovanex/Effect/Occlusion";
  // What a material without a shader draws with: plain magenta, hard to miss.
  static constexpr const char* kError = "Throng/Error";

  // Enables the _Cutout test in the lit and occlusion shaders.
  static constexpr const char* kAlphaClipKeyword = "ALPHA_CLIP";
  // Lit: "_MainTex" is a palette (columns: parts, rows: looks, point-sampled); a vertex's u picks
  // its column and the renderer's paletteRow its row; a clear entry hides the vertex.
  static constexpr const char* kPaletteKeyword = "PALETTE";

  static std::vector<ShaderDesc> Descriptions();
  static const std::shared_ptr<Texture>& WhiteTexture();
  static const std::shared_ptr<Texture>& SoftDiscTexture();
};

}  // namespace engine
