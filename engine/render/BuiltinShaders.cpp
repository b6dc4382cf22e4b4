/*
 * Builds the descriptions of the built-in shaders from GLSL text held here. They share one vertex
 * stage, and each fragment source is a common block of inputs, uniforms, fog and lighting followed
 * by a main() of its own. Surface assembles a base description, Transparent turns one into its
 * blended form, and Descriptions combines the two and adds the keywords, properties and culling a
 * shader needs. The default textures are created on first use and shared from then on.
 */
#include "engine/render/BuiltinShaders.h"

#include <string>

namespace engine {

namespace {

// Every built-in shader reads the same vertex layout: mesh attributes at 0..3, the per-instance
// placement at 4..7, the per-instance colour (the effective _Color) at 8 and palette row at 9.
const char* kVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
layout(location = 4) in vec4 i_Model0;
layout(location = 5) in vec4 i_Model1;
layout(location = 6) in vec4 i_Model2;
layout(location = 7) in vec4 i_Model3;
layout(location = 8) in vec4 i_Color;
layout(location = 9) in float i_Look;

uniform mat4 u_ViewProjection;
#ifdef PALETTE
uniform sampler2D _MainTex;
#endif
uniform vec4 _MainTex_ST;

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_Uv;

void main() {
  mat4 model = mat4(i_Model0, i_Model1, i_Model2, i_Model3);
  vec4 world = model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  // Non-uniform scale tilts curved normals a little; the faceted low-poly look hides it.
  v_Normal = mat3(model) * a_Normal;
  v_Color = a_Color * i_Color;
  v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_ViewProjection * world;
#ifdef PALETTE
  // The mesh's u picks a palette column (a part's colour), the instance's look picks the row, so
  // one mesh shows every look. A clear entry hides the vertex: a part this look does not wear.
  ivec2 size = textureSize(_MainTex, 0);
  ivec2 texel = ivec2(clamp(int(a_Uv.x * float(size.x)), 0, size.x - 1), clamp(int(i_Look + 0.5), 0, size.y - 1));
  vec4 entry = texelFetch(_MainTex, texel, 0);
  v_Color = a_Color * i_Color * vec4(entry.rgb, 1.0);
  if (entry.a < 0.5) gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
#endif
}
)";

// Goes in front of each main(), which relies on the names declared here. FogAmount is 0 up to
// u_FogRange.x and 1 from u_FogRange.y: with a range of 10 to 50, a distance of 30 gives 0.5. An
// empty or reversed range turns fog off and avoids a division by zero. Lit treats a zero-length
// normal as pointing up; its diffuse is 1 facing the light, 0.2 side-on and 0 once the dot product
// reaches -0.25.
const char* kFragmentCommon = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_Uv;

layout(location = 0) out vec4 o_Color;

uniform sampler2D _MainTex;
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform vec3 u_FogColor;
uniform vec2 u_FogRange;

float FogAmount() {
  if (u_FogRange.y <= u_FogRange.x) return 0.0;
  float d = distance(v_WorldPos, u_CameraPosition);
  return clamp((d - u_FogRange.x) / (u_FogRange.y - u_FogRange.x), 0.0, 1.0);
}

vec3 Lit(vec3 albedo) {
  vec3 n = v_Normal;
  float len = length(n);
  n = len > 0.0001 ? n / len : vec3(0.0, 1.0, 0.0);
  // Wrapped diffuse keeps the side away from the light readable from the follow camera.
  float diffuse = clamp(dot(n, u_LightDirection) * 0.8 + 0.2, 0.0, 1.0);
  vec3 ambient = mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5);
  return albedo * (ambient + u_LightColor * diffuse);
}
)";

// With PALETTE the texture is not sampled here, because the vertex stage has already put the
// palette colour into v_Color. The cutout test must come before the occlusion fade: an opaque
// texel faded to 0.3 would otherwise fall below a cutout of 0.5 and vanish.
const char* kLitFragment = R"(
#ifdef ALPHA_CLIP
uniform float _Cutout;
#endif
#ifdef OCCLUSION_FADE
uniform float _OcclusionAlpha;
#endif

void main() {
#ifdef PALETTE
  vec4 albedo = v_Color;
#else
  vec4 albedo = texture(_MainTex, v_Uv) * v_Color;
#endif
#ifdef ALPHA_CLIP
  if (albedo.a < _Cutout) discard;
#endif
  float alpha = albedo.a;
#ifdef OCCLUSION_FADE
  alpha *= _OcclusionAlpha;
#endif
  o_Color = vec4(mix(Lit(albedo.rgb), u_FogColor, FogAmount()), alpha);
}
)";

const char* kUnlitFragment = R"(
void main() {
  vec4 albedo = texture(_MainTex, v_Uv) * v_Color;
  o_Color = vec4(mix(albedo.rgb, u_FogColor, FogAmount()), albedo.a);
}
)";

// Fog lowers the alpha instead of mixing in the fog colour, so a distant particle fades out rather
// than turning into a fog-coloured patch.
const char* kParticleFragment = R"(
void main() {
  vec4 albedo = texture(_MainTex, v_Uv) * v_Color;
  o_Color = vec4(albedo.rgb, albedo.a * (1.0 - FogAmount()));
}
)";

// r is 0 at the centre of the quad and 1 at the middle of each edge, so the corners (about 1.41)
// are fully clear. The shadow keeps full strength up to r = 0.35 and has half of it at 0.675.
// _MainTex is not sampled.
const char* kShadowFragment = R"(
void main() {
  float r = length(v_Uv * 2.0 - 1.0);
  float a = v_Color.a * (1.0 - smoothstep(0.35, 1.0, r));
  o_Color = vec4(v_Color.rgb, a * (1.0 - FogAmount()));
}
)";

// Ignores light, fog, texture and vertex colour, so it looks the same in any scene.
const char* kErrorFragment = R"(
void main() {
  o_Color = vec4(1.0, 0.0, 1.0, 1.0);
}
)";

ShaderProperty ColorProperty(Color c = Color::white()) { return {"_Color", ShaderPropertyType::Color, c}; }
ShaderProperty MainTexProperty(const std::shared_ptr<Texture>& t) {
  return {"_MainTex", ShaderPropertyType::Texture, t};
}
// Scale 1 and offset 0 leave the mesh's texture coordinates unchanged.
ShaderProperty MainTexStProperty() { return {"_MainTex_ST", ShaderPropertyType::Vector, Vector4{1, 1, 0, 0}}; }

// _Color must stay the first property: the blob shadow in Descriptions replaces it by index.
ShaderDesc Surface(const char* name, const char* fragment, const std::shared_ptr<Texture>& texture) {
  ShaderDesc d;
  d.name = name;
  d.vertexSource = kVertex;
  d.fragmentSource = std::string(kFragmentCommon) + fragment;
  d.properties = {ColorProperty(), MainTexProperty(texture), MainTexStProperty()};
  return d;
}

// Works on its own copy, so the description passed in can still be used as it was. Depth writes
// are off so that a blended surface does not hide what is drawn behind it later.
ShaderDesc Transparent(ShaderDesc d) {
  d.renderQueue = 3000;
  d.blend = BlendMode::AlphaBlend;
  d.zWrite = false;
  return d;
}

}  // namespace

// White leaves a colour unchanged when multiplied, so shaders that sample _MainTex need no
// separate path for untextured materials.
const std::shared_ptr<Texture>& BuiltinShaders::WhiteTexture() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = std::make_shared<Texture>(1, 1, Color::white());
    t->name = "White";
    return t;
  }();
  return white;
}

const std::shared_ptr<Texture>& BuiltinShaders::SoftDiscTexture() {
  static const std::shared_ptr<Texture> disc = Texture::SoftDisc(64);
  return disc;
}

std::vector<ShaderDesc> BuiltinShaders::Descriptions() {
  const auto& white = WhiteTexture();
  std::vector<ShaderDesc> all;

  ShaderDesc lit = Surface(kLit, kLitFragment, white);
  lit.keywords = {kAlphaClipKeyword, kPaletteKeyword};
  lit.properties.push_back({"_Cutout", ShaderPropertyType::Float, 0.5f});
  all.push_back(lit);

  // Copied only after lit is complete, so it inherits both keywords and _Cutout.
  ShaderDesc occlusion = Transparent(lit);
  occlusion.name = kOcclusion;
  occlusion.depthPrepass = true;
  // The define has to precede the shader text, since the #ifdef checks in it see only what was
  // defined above them.
  occlusion.fragmentSource = "#define OCCLUSION_FADE 1\n" + occlusion.fragmentSource;
  // At 1 the fade changes nothing; lowering it makes the object see-through.
  occlusion.properties.push_back({"_OcclusionAlpha", ShaderPropertyType::Float, 1.0f});
  all.push_back(occlusion);

  all.push_back(Surface(kUnlit, kUnlitFragment, white));

  ShaderDesc unlitTransparent = Transparent(Surface(kUnlitTransparent, kUnlitFragment, white));
  all.push_back(unlitTransparent);

  ShaderDesc particle = Transparent(Surface(kParticle, kParticleFragment, SoftDiscTexture()));
  particle.cull = CullMode::Off;
  all.push_back(particle);

  ShaderDesc shadow = Transparent(Surface(kBlobShadow, kShadowFragment, white));
  // Replaces the default white with black at 0.45 alpha, which the shadow fragment uses as its
  // colour and its strength at the centre.
  shadow.properties[0] = ColorProperty({0, 0, 0, 0.45f});
  all.push_back(shadow);

  ShaderDesc error = Surface(kError, kErrorFragment, white);
  all.push_back(error);
  return all;
}

}  // namespace engine
