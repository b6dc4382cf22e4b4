#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "game/crowd/InfectiousJob.h"

namespace {

// A match-like snapshot on a 160 x 160 arena: a third neutral people spread over the streets,
// the rest in nine crowds packed round their leaders; a tenth of the bodies are cooling down.
std::vector<game::Info> Snapshot(int n) {
  engine::Rng rng(777);
  std::vector<game::Info> infos;
  engine::Vector2 centres[9];
  for (auto& c : centres) c = {rng.Range(-70.0f, 70.0f), rng.Range(-70.0f, 70.0f)};
  for (int i = 0; i < n; ++i) {
    game::Info info;
    info.id = i;
    info.radius = 1.2f;
    info.lastTime = rng.value() < 0.1f ? 9.8f : -100.0f;
    if (i % 3 == 0) {
      info.pos = {rng.Range(-80.0f, 80.0f), rng.Range(-80.0f, 80.0f)};
      info.layer = 20;
    } else {
      int crowd = rng.Range(0, 9);
      float spread = 2.0f + std::sqrt(float(n) / 9.0f) * 0.6f;  // crowds grow with their size
      info.pos = centres[crowd] + engine::Vector2(rng.Range(-spread, spread), rng.Range(-spread, spread));
      info.layer = 21 + crowd;
    }
    infos.push_back(info);
  }
  return infos;
}

template <bool Grid>
void BM_Pair(benchmark::State& state) {
  const std::vector<game::Info> snapshot = Snapshot(static_cast<int>(state.range(0)));
  std::vector<game::Info> infos;
  std::vector<int> result, result2;
  game::ContactGrid grid;
  for (auto _ : state) {
    infos = snapshot;
    result.clear();
    result2.clear();
    game::InfectiousJob job{&infos, &result, &result2, &grid, 0.5f, 10.0f, 1.2f};
    if constexpr (Grid) {
      job.Execute();
    } else {
      job.ExecuteQuadratic();
    }
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["pairs"] = static_cast<double>(result.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PairQuadratic(benchmark::State& state) { BM_Pair<false>(state); }
void BM_PairGrid(benchmark::State& state) { BM_Pair<true>(state); }
BENCHMARK(BM_PairQuadratic)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairGrid)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
