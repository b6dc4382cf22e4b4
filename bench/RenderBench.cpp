#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "content/characters/CharacterModel.h"
#include "content/characters/CharacterTemplates.h"
#include "content/match/GameSceneData.h"
#include "engine/anim/Animation.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "game/roster/GameConfig.h"

namespace {

using namespace engine;

constexpr int kCrowds = 10;  // the player, eight robots and the neutral people

struct CrowdAssets {
  std::shared_ptr<Mesh> body = Primitives::Capsule(0.28f, 0.9f, 10);
  std::shared_ptr<Mesh> head = Primitives::Icosphere(0.2f, 1);
  std::shared_ptr<Mesh> limb = Primitives::Box({0.12f, 0.5f, 0.12f});
  std::shared_ptr<Material> skins[kCrowds];
  std::shared_ptr<AnimationClip> run = std::make_shared<AnimationClip>("run");
  CrowdAssets() {
    for (int i = 0; i < kCrowds; ++i) {
      skins[i] = std::make_shared<Material>(Shader::Find(BuiltinShaders::kLit));
      skins[i]->set_color(Color(0.1f * static_cast<float>(i), 0.5f, 1 - 0.1f * static_cast<float>(i)));
    }
    for (const char* limb : {"Bip001/arm_l", "Bip001/arm_r", "Bip001/leg_l", "Bip001/leg_r"}) {
      run->SetCurve(limb, AnimatedProperty::LocalEulerX,
                    AnimationCurve({{0, -35, 0, 0}, {0.25f, 35, 0, 0}, {0.5f, -35, 0, 0}}));
    }
    run->SetCurve("Bip001", AnimatedProperty::LocalPositionY,
                  AnimationCurve({{0, 0.9f}, {0.125f, 1.0f}, {0.25f, 0.9f}}));
  }
};

void Part(SceneObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh,
          const std::shared_ptr<Material>& skin, Vector3 at) {
  SceneObject* o = SceneObject::Create(name, &parent->transform());
  o->transform().set_localPosition(at);
  auto* r = o->AddComponent<MeshRenderer>();
  r->set_mesh(mesh);
  r->set_sharedMaterial(skin);
}

// A low-poly character: body and head on a bone, four limbs, a blob shadow, a run cycle.
SceneObject* Character(const CrowdAssets& a, int crowd, Vector3 at, bool animated) {
  SceneObject* root = SceneObject::Create("member");
  root->transform().set_position(at);
  root->AddComponent<BlobShadow>();
  SceneObject* bone = SceneObject::Create("Bip001", &root->transform());
  bone->transform().set_localPosition({0, 0.9f, 0});
  const auto& skin = a.skins[crowd];
  Part(bone, "body", a.body, skin, {0, 0, 0});
  Part(bone, "head", a.head, skin, {0, 0.6f, 0});
  Part(bone, "arm_l", a.limb, skin, {-0.35f, 0.1f, 0});
  Part(bone, "arm_r", a.limb, skin, {0.35f, 0.1f, 0});
  Part(bone, "leg_l", a.limb, skin, {-0.12f, -0.55f, 0});
  Part(bone, "leg_r", a.limb, skin, {0.12f, -0.55f, 0});
  if (animated) root->AddComponent<Animation>()->clip = a.run;
  return root;
}

// `count` characters made by `place(i, at)` on a square around the origin, `spacing` units apart,
// seen by a follow camera.
Camera* Square(int count, const std::function<void(int, Vector3)>& place, float spacing = 1.1f) {
  int side = 1;
  while (side * side < count) ++side;
  for (int i = 0; i < count; ++i) {
    float x = static_cast<float>(i % side) - side / 2.0f, z = static_cast<float>(i / side) - side / 2.0f;
    place(i, {x * spacing, 0, z * spacing});
  }
  SceneObject* rig = SceneObject::Create("camera");
  rig->transform().set_position({0, side * 0.9f, -side * 0.6f});
  rig->transform().LookAt({0, 0, 0});
  auto* cam = rig->AddComponent<Camera>();
  cam->isMainCamera = true;
  Runtime::Step(1.0f / 30.0f);
  return cam;
}

// `count` characters in `kCrowds` crowds.
Camera* Arena(const CrowdAssets& a, int count, bool animated) {
  Runtime::Reset();
  return Square(count, [&](int i, Vector3 at) { Character(a, i % kCrowds, at, animated); });
}

struct Gpu {
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderPipeline> pipeline;
  std::string error;
};

Gpu& SharedGpu() {
  static Gpu gpu = [] {
    Gpu g;
    // Without a display, SDL's offscreen driver still gives a GL context.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.vsync = false;
    g.window = Window::Open(settings, g.error);
    if (g.window) g.pipeline = std::make_unique<RenderPipeline>();
    return g;
  }();
  return gpu;
}

// CPU cost of preparing and issuing one frame of `count` characters (six parts each, instanced).
void BM_RenderFrame(benchmark::State& state) {
  Gpu& gpu = SharedGpu();
  if (!gpu.pipeline) {
    state.SkipWithError(("no OpenGL context: " + gpu.error).c_str());
    return;
  }
  CrowdAssets assets;
  Arena(assets, static_cast<int>(state.range(0)), false);
  gpu.pipeline->Render();  // first frame uploads meshes and compiles shaders
  gpu.pipeline->WaitForGpu();
  for (auto _ : state) {
    gpu.pipeline->Render();
    state.PauseTiming();
    gpu.pipeline->WaitForGpu();
    state.ResumeTiming();
  }
  const RenderStats& s = gpu.pipeline->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["culled"] = s.culled;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Runtime::Reset();
}
BENCHMARK(BM_RenderFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The part of that cost spent preparing: culling, grouping and filling instance data (no GL).
void BM_PrepareFrame(benchmark::State& state) {
  CrowdAssets assets;
  Camera* cam = Arena(assets, static_cast<int>(state.range(0)), false);
  DrawList list;
  for (auto _ : state) {
    list.Build(*cam);
    benchmark::DoNotOptimize(list.instances().data());
  }
  state.counters["batches"] = static_cast<double>(list.batches().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Runtime::Reset();
}
BENCHMARK(BM_PrepareFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One frame of the game clock with every character running its cycle (six parts posed).
void BM_AnimateFrame(benchmark::State& state) {
  CrowdAssets assets;
  Arena(assets, static_cast<int>(state.range(0)), true);
  for (auto _ : state) Runtime::Step(1.0f / 30.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Runtime::Reset();
}
BENCHMARK(BM_AnimateFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// One frame of the game's own bodies (every skin's template, animated), all crowds in view: how
// many draws the crowds cost and how far the cheap far model cuts the triangles (second argument
// 1: every body in full detail).
void BM_GameCrowdFrame(benchmark::State& state) {
  Gpu& gpu = SharedGpu();
  if (!gpu.pipeline) {
    state.SkipWithError(("no OpenGL context: " + gpu.error).c_str());
    return;
  }
  Runtime::Reset();
  auto* config = SceneObject::Create("config")->AddComponent<game::GameConfig>();
  if (!content::LoadGameSceneData(std::filesystem::path(THRONG_SOURCE_ASSETS) / "scenes/Game.json", {config}) ||
      config->resCfg.empty()) {
    state.SkipWithError("no shipped scene data");
    return;
  }
  content::RegisterCharacterTemplates(config->resCfg);
  const int budget = LodGroup::maxDetailed;
  if (state.range(1) != 0) LodGroup::maxDetailed = std::numeric_limits<int>::max();
  std::vector<SceneObject*> templates;
  for (const game::ResInfo& row : config->resCfg) templates.push_back(Resources::Load(row.path));
  // Packed as a crowd packs, so the portrait view holds every body of the 1 500 (the counter says).
  constexpr float kCrowdSpacing = 0.7f;
  Square(
      static_cast<int>(state.range(0)),
      [&](int i, Vector3 at) {
        SceneObject* body = Instantiate(*templates[static_cast<size_t>(i) % templates.size()]);
        body->transform().set_position(at);
        if (auto* clips = body->GetComponent<Animation>()) clips->Play("run");
        if (state.range(1) == 0) return;
        for (LodGroup* group : body->GetComponentsInChildren<LodGroup>()) group->detailDistance = 1e6f;
      },
      kCrowdSpacing);
  gpu.pipeline->Render();
  gpu.pipeline->WaitForGpu();
  for (auto _ : state) {
    Runtime::Step(1.0f / 30.0f);
    gpu.pipeline->Render();
    gpu.pipeline->WaitForGpu();
  }
  const RenderStats& s = gpu.pipeline->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["characters"] = s.groups;  // in view, drawn near or far
  state.counters["looks"] = static_cast<double>(templates.size());
  state.counters["tris_near"] = content::CharacterDetailTriangles();
  state.counters["tris_far"] = content::CharacterCheapTriangles();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  LodGroup::maxDetailed = budget;
  Runtime::Reset();
}
BENCHMARK(BM_GameCrowdFrame)->Args({1500, 0})->Args({1500, 1})->Args({5000, 0})->Unit(benchmark::kMillisecond);

}  // namespace
