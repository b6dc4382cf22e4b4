/*
 * Checks how shaders, materials and renderers pass values down to a draw, without rendering
 * anything. A shader supplies defaults, a material overrides them, and a property block on one
 * renderer overrides the material for that renderer alone. Much of the file is about sharing:
 * which steps keep one material in common and which make a separate copy. Bad names are expected
 * to give a logged message and a fallback or an unchanged setting, which LogCapture lets the tests
 * observe.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SortingLayer.h"

using namespace engine;

namespace {

TEST(Shader, BuiltInShadersAreFoundByNameWithTheirProperties) {
  auto occlusion = Shader::Find("Tovanex/Effect/Occlusion");
  ASSERT_NE(occlusion, nullptr);
  for (const char* p : {"_OcclusionAlpha", "_MainTex", "_MainTex_ST", "_Cutout", "_Color"}) {
    EXPECT_NE(occlusion->FindProperty(Shader::PropertyToID(p)), nullptr) << p;
  }
  EXPECT_NE(occlusion->KeywordBit(BuiltinShaders::kAlphaClipKeyword), 0u);
  EXPECT_GE(occlusion->renderQueue(), 3000) << "fading occluders draw after the opaque world";
  EXPECT_EQ(occlusion->blend(), BlendMode::AlphaBlend);

  LogCapture log;
  // An unknown name gives null together with a log line, so a caller has to handle the null.
  EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
  EXPECT_TRUE(log.Contains("no shader named 'No/Such/Shader'"));
  EXPECT_EQ(Shader::PropertyToID("_MainTex"), Shader::PropertyToID("_MainTex"));
  EXPECT_EQ(Shader::IDToName(Shader::PropertyToID("_Cutout")), "_Cutout");
}

TEST(Shader, BuiltInSourcesUseOnlyWhatBothGlslDialectsAccept) {
  for (const ShaderDesc& d : BuiltinShaders::Descriptions()) {
    for (const std::string* body : {&d.vertexSource, &d.fragmentSource}) {
      auto problems = Shader::PortabilityProblems(*body);
      EXPECT_TRUE(problems.empty()) << d.name << ": " << (problems.empty() ? "" : problems.front());
    }
  }
  // A counterexample in old GLSL style, to show the checker does report problems; without it, a
  // checker that found nothing would pass the loop above.
  EXPECT_FALSE(Shader::PortabilityProblems("void main() { gl_FragColor = texture2D(t, uv); }").empty());
  Shader lit(BuiltinShaders::Descriptions().front());
  // The keyword bit selects the variant, and composing turns it into a #define. The rfind calls
  // with position 0 can match only at the start of the string, so they test for a prefix: GLSL
  // wants #version ahead of any other code.
  std::string es = lit.ComposeSource(ShaderStage::Fragment, GlslDialect::Es, lit.KeywordBit("ALPHA_CLIP"));
  EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;\n", 0), 0u);
  EXPECT_NE(es.find("#define ALPHA_CLIP 1\n"), std::string::npos);
  EXPECT_EQ(lit.ComposeSource(ShaderStage::Vertex, GlslDialect::Desktop, 0).rfind("#version 330 core\n", 0), 0u);
}

TEST(Material, ValuesFallBackToTheShaderAndCopiesAreIndependent) {
  Material m(Shader::Find(BuiltinShaders::kLit), "walls");
  EXPECT_EQ(m.renderQueue(), 2000);
  EXPECT_EQ(m.GetFloat("_Cutout"), 0.5f) << "the shader's default";
  // This vector holds the texture scale in x and y and the offset in z and w, so the default {1,
  // 1, 0, 0} leaves texture coordinates as they are.
  EXPECT_EQ(m.GetVector("_MainTex_ST"), (Vector4{1, 1, 0, 0}));
  EXPECT_EQ(m.mainTexture(), nullptr) << "an unset texture reads as none";
  EXPECT_TRUE(m.HasProperty("_Cutout"));
  EXPECT_FALSE(m.HasProperty("_OcclusionAlpha"));

  m.set_mainTextureScale({2, 3});
  // Scale and offset share one vector, so setting the offset must keep the scale set just before:
  // {2, 3} and {0.5, 0.25} combine to {2, 3, 0.5, 0.25}.
  m.set_mainTextureOffset({0.5f, 0.25f});
  EXPECT_EQ(m.GetVector("_MainTex_ST"), (Vector4{2, 3, 0.5f, 0.25f}));
  m.set_renderQueue(2450);
  m.EnableKeyword("ALPHA_CLIP");
  m.EnableKeyword("NOT_A_KEYWORD");
  EXPECT_EQ(m.keywordMask(), m.shader()->KeywordBit("ALPHA_CLIP")) << "unknown keywords pick no variant";

  // The copy starts with the queue of 2450 and the keyword switched on. Changing its colour and
  // keyword must not reach back into m, and it gets an id of its own.
  Material copy(m);
  copy.set_color(Color::red());
  copy.DisableKeyword("ALPHA_CLIP");
  EXPECT_EQ(m.color(), Color::white());
  EXPECT_TRUE(m.IsKeywordEnabled("ALPHA_CLIP"));
  EXPECT_EQ(copy.renderQueue(), 2450);
  EXPECT_NE(copy.id(), m.id());
  m.set_renderQueue(-1);
  EXPECT_EQ(m.renderQueue(), 2000) << "-1 hands the queue back to the shader";
}

TEST(Material, MissingShaderDrawsWithTheErrorShader) {
  LogCapture log;
  Material m(nullptr, "broken");
  // A null shader is replaced at construction, so shader() can be used without a null check even
  // on a broken material.
  ASSERT_NE(m.shader(), nullptr);
  EXPECT_EQ(m.shader()->name(), BuiltinShaders::kError);
  EXPECT_TRUE(log.Contains("material 'broken' has no shader; drawing it with Throng/Error"));
}

// Renderers made from one material hold the same object, which is what the tests on sharing and
// overriding rely on.
MeshRenderer* MakeRenderer(const std::shared_ptr<Material>& material) {
  SceneObject* o = SceneObject::Create("body");
  auto* r = o->AddComponent<MeshRenderer>();
  r->set_mesh(Primitives::Box());
  r->set_sharedMaterial(material);
  return r;
}

TEST(Renderer, PropertyBlocksOverrideOneRendererWithoutTouchingTheMaterial) {
  auto shared = std::make_shared<Material>(Shader::Find(BuiltinShaders::kLit));
  shared->set_color(Color::green());
  MeshRenderer* a = MakeRenderer(shared);
  MeshRenderer* b = MakeRenderer(shared);

  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::red());
  a->SetPropertyBlock(block);
  EXPECT_EQ(a->effectiveColor(), Color::red());
  EXPECT_EQ(b->effectiveColor(), Color::green());
  EXPECT_EQ(shared->color(), Color::green());
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial()) << "no copy of the material";
  // InstanceData has a colour per instance, so a colour override needs no separate draw. Other
  // values, such as the _Cutout set next, count as uniforms of the block.
  EXPECT_FALSE(a->blockHasUniforms()) << "a colour alone still shares the instanced draw";

  block.SetFloat("_Cutout", 0.1f);
  // Changing the caller's block after handing it over has no effect until SetPropertyBlock is
  // called again. A float that the block lacks reads as 0, not as the shader's default of 0.5.
  EXPECT_EQ(a->propertyBlock()->GetFloat("_Cutout"), 0.0f) << "the renderer holds its own copy";
  a->SetPropertyBlock(block);
  EXPECT_TRUE(a->blockHasUniforms());
  MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  EXPECT_EQ(read, block);

  a->SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_FALSE(a->HasPropertyBlock()) << "an empty block removes the overrides";
  a->SetPropertyBlock(block);
  // A null block clears the overrides just as an empty one does, and the colour falls back to the
  // material's green.
  a->SetPropertyBlock(nullptr);
  EXPECT_FALSE(a->HasPropertyBlock());
  EXPECT_EQ(a->effectiveColor(), Color::green());
}

TEST(Renderer, MaterialMakesAnOwnCopyOnce) {
  auto shared = std::make_shared<Material>(Shader::Find(BuiltinShaders::kLit), "skin");
  MeshRenderer* a = MakeRenderer(shared);
  MeshRenderer* b = MakeRenderer(shared);
  // The first call to material() copies the shared material and later calls return that copy.
  // Writing through it therefore leaves renderer b white, while writing through sharedMaterial()
  // would change both.
  auto own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own) << "made once";
  EXPECT_EQ(own->name, "skin (Instance)");
  own->set_color(Color::blue());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::white());
}

TEST(Renderer, SortingLayersByNameOrIdAndUnknownOnesAreKeptOut) {
  int ground = SortingLayer::Add("Ground");
  int effects = SortingLayer::Add("Effects");
  EXPECT_EQ(SortingLayer::Add("Ground"), ground) << "adding twice finds the first";
  // An id names a layer, while its value gives its place in the order. Layers added later get
  // higher values, and the default layer sits at 0.
  EXPECT_LT(SortingLayer::GetLayerValueFromID(ground), SortingLayer::GetLayerValueFromID(effects));
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(SortingLayer::kDefaultId), 0);

  MeshRenderer* r = MakeRenderer(std::make_shared<Material>(Shader::Find(BuiltinShaders::kLit)));
  EXPECT_EQ(r->sortingLayerName(), "Default");
  r->set_sortingLayerName("Effects");
  EXPECT_EQ(r->sortingLayerID(), effects);
  LogCapture log;
  // Both setters refuse an unknown layer with one warning and leave the renderer on Effects.
  r->set_sortingLayerName("Nope");
  r->set_sortingLayerID(9999);
  EXPECT_EQ(r->sortingLayerID(), effects);
  EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 2u);
}

TEST(Renderer, CopiesOfATemplateShareMeshAndMaterialAndKeepTheirSettings) {
  auto shared = std::make_shared<Material>(Shader::Find(BuiltinShaders::kLit));
  MeshRenderer* original = MakeRenderer(shared);
  original->set_sortingOrder(7);
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::yellow());
  original->SetPropertyBlock(block);

  // Mesh and material are shared with the copy, while the sorting order and the property block
  // come along as settings of the copy itself.
  SceneObject* copy = Instantiate(original->gameObject());
  auto* r = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sharedMaterial(), shared);
  EXPECT_EQ(r->mesh(), original->mesh());
  EXPECT_EQ(r->sortingOrder(), 7);
  EXPECT_EQ(r->effectiveColor(), Color::yellow());
  // Original and copy are both listed. Deactivating the copy's object is enough to take its
  // renderer out, without disabling the component.
  EXPECT_EQ(Renderer::Active().size(), 2u);
  copy->SetActive(false);
  EXPECT_EQ(Renderer::Active().size(), 1u) << "an inactive renderer leaves the drawing list";
}

}  // namespace
