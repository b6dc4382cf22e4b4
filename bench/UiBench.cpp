/*
 * Times two costs of the canvas system on the same kind of panel: a full relayout when the panel's
 * size changes, and a frame in which nothing changes. Both benchmarks reset the runtime, let
 * BuildPanel make the scene, loop, and reset again so no objects carry over. BuildPanel ends with
 * one Prepare call, which keeps the first layout of new objects out of the timed loops.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

std::shared_ptr<const engine::Sprite> AtlasSprite() {
  // Static, so every sprite made here shares one texture, also across benchmarks. The 16-wide
  // borders leave a 32 by 32 centre in the 64 by 64 sprite.
  static auto texture = std::make_shared<engine::Texture>(256, 256);
  auto s = std::make_shared<engine::Sprite>();
  s->texture = texture;
  s->size = {64, 64};
  s->border = {16, 16, 16, 16};
  return s;
}

// A panel of rows under a vertical group, each row a sliced background, an icon and a label:
// three elements and one container per row.
engine::SceneObject* BuildPanel(int elements) {
  engine::Screen::SetSize(540, 960);
  engine::SceneObject* root = engine::SceneObject::Create("Canvas");
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>();
  engine::SceneObject* panel = engine::SceneObject::Create("panel", &root->transform());
  engine::RectOf(*panel).SetAnchors({0, 0}, {1, 1});
  engine::RectOf(*panel).set_sizeDelta({0, 0});
  panel->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandWidth = true;
  auto sprite = AtlasSprite();
  // Whole division: 500 elements give 125 rows and 100 give 25. The row object itself carries the
  // background, with the icon and label as its children.
  for (int i = 0; i < elements / 4; ++i) {
    engine::SceneObject* row = engine::SceneObject::Create("row", &panel->transform());
    auto* bg = row->AddComponent<engine::Image>();
    bg->set_sprite(sprite);
    bg->set_type(engine::Image::Type::Sliced);
    engine::SceneObject* icon = engine::SceneObject::Create("icon", &row->transform());
    engine::RectOf(*icon).set_sizeDelta({48, 48});
    icon->AddComponent<engine::Image>()->set_sprite(sprite);
    engine::SceneObject* label = engine::SceneObject::Create("label", &row->transform());
    engine::RectOf(*label).set_sizeDelta({300, 40});
    label->AddComponent<engine::Text>()->set_text("Row " + std::to_string(i));
  }
  engine::CanvasSystem::Prepare();
  return panel;
}

// Relayout of a 500-element tree after its root changed size (every rectangle moves).
void BM_UiLayout(benchmark::State& state) {
  engine::Runtime::Reset();
  engine::SceneObject* panel = BuildPanel(500);
  auto& rt = engine::RectOf(*panel);
  float grow = 0;
  for (auto _ : state) {
    // Alternates 2, 0, 2, 0, starting from the panel's built size of 0, so each iteration sets a
    // width that differs from the last. A constant would leave nothing to lay out after the first
    // pass.
    grow = grow > 0 ? 0 : 2;
    rt.set_sizeDelta({grow, 0});
    engine::CanvasSystem::Update();
  }
  state.SetItemsProcessed(state.iterations() * 500);
  engine::Runtime::Reset();
}
BENCHMARK(BM_UiLayout);

// A still 100-element panel: what each frame costs it (layout check, listing, batching).
void BM_UiFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  BuildPanel(100);
  for (auto _ : state) benchmark::DoNotOptimize(engine::CanvasSystem::Prepare().version);
  // Read before Reset, while the measured panel is still in place.
  state.counters["drawCalls"] = engine::CanvasSystem::stats().batches;
  state.counters["graphics"] = engine::CanvasSystem::stats().graphics;
  engine::Runtime::Reset();
}
BENCHMARK(BM_UiFrame);

}  // namespace
