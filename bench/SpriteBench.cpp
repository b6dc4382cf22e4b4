#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/render/Sprite.h"
#include "engine/sprites/SpriteAtlas.h"

namespace {

using namespace engine;

// Every shipped interface picture rasterised and packed at one scale (the argument, in percent):
// what the game pays at start-up and again after a resize that changes the scale.
void BM_SpriteAtlasBuild(benchmark::State& state) {
  auto manifest = std::filesystem::path(THRONG_SOURCE_ASSETS) / "ui" / "sprites.json";
  std::string error;
  std::vector<SpriteSource> sources = ReadSpriteManifest(manifest, error);
  if (sources.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  float scale = static_cast<float>(state.range(0)) / 100.0f;
  size_t pixels = 0;
  for (auto _ : state) {
    SpriteAtlas atlas;
    benchmark::DoNotOptimize(atlas.Build(sources, scale));
    pixels = 0;
    for (const auto& page : atlas.pages())
      pixels += static_cast<size_t>(page->width()) * static_cast<size_t>(page->height());
  }
  state.counters["sprites"] = static_cast<double>(sources.size());
  state.counters["atlas_px"] = static_cast<double>(pixels);
  SpriteLibrary::Clear();
}
BENCHMARK(BM_SpriteAtlasBuild)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
