#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "content/GameScenes.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "game/data/BaseArchive.h"
#include "game/data/ConfigControl.h"
#include "game/match/GameScene.h"

// Every allocation of the benchmark program is counted; a benchmark reads the difference.
namespace {
std::atomic<long long> allocations{0};
// Out of line, so the compiler does not pair our malloc with a free it believes mismatched.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  size_t a = static_cast<size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A seeded headless match as the game runs it, the bot steering the player; after a minute of
// play every frame should reuse what earlier frames allocated. The second argument fills the
// arena with that many neutral people (0: the arena's own numbers), as --people does.
void BM_MatchFrameAllocations(benchmark::State& state) {
  engine::Runtime::Reset();
  engine::AppPaths::Set(THRONG_SOURCE_ASSETS, "");
  game::BaseArchive<>::UseFolders("", THRONG_SOURCE_ASSETS);
  // Each variant reads the tables afresh, as a new run of the game does.
  game::ConfigControl::ResetForTests();
  engine::Random::InitState(3);
  engine::Application::set_headless(true);
  engine::Clock::Set(std::make_shared<engine::FrameWallClock>(engine::Clock::Wall().Now()));
  content::SceneOptions options;
  options.autoplay = true;
  // As in a headless run of the game, a bot presses Play: else the arena idles at the home screen.
  options.pressButtons = true;
  options.deterministic = true;
  options.people = static_cast<int>(state.range(1));
  content::RegisterScenes(options);
  if (!engine::SceneManager::LoadScene(content::kGameScene)) {
    state.SkipWithError("the game scene is missing");
    return;
  }
  for (int f = 0; f < static_cast<int>(state.range(0)); ++f) engine::Runtime::Step(kFrame);
  if (game::GameScene* match = game::GameScene::Current(); !match || match->State() != game::SceneState::Fight) {
    state.SkipWithError("no fight is running to measure");
    engine::Runtime::Reset();
    return;
  }
  long long frames = 0, before = allocations.load();
  for (auto _ : state) {
    engine::Runtime::Step(kFrame);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(std::max(1LL, frames));
  state.counters["bodies"] = content::BodyCount();
  engine::Runtime::Reset();
}
BENCHMARK(BM_MatchFrameAllocations)
    ->Args({1800, 0})
    ->Args({1800, 4000})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
