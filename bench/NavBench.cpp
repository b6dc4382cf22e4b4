/*
 * Times path searches on the arena's navigation mesh, first one query at a time and then through
 * the path service. The mesh is loaded once and shared by the benchmarks, and each checks it for
 * null before building requests from it. Requests come from fixed seeds and are made before the
 * timed loop, so that loop holds only the searching and its bookkeeping. The single-query
 * benchmarks share one timing loop and differ only in the requests they hand it.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/arena/ArenaLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/PathQuery.h"
#include "engine/nav/PathService.h"
#include "engine/nav/Seeker.h"

namespace {

using engine::PathRequest;
using engine::PathShortcut;
using engine::Vector3;

// The benchmarks run on the shipped arena, found beside this file in the source tree.
std::shared_ptr<engine::NavMesh> ArenaMesh() {
  // The static runs this loader once. A failed load is kept too, so later calls return the same
  // null pointer without trying again.
  static std::shared_ptr<engine::NavMesh> mesh = [] {
    std::string error;
    auto file = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "arena" / "arena.json";
    auto data = content::ArenaLoader::LoadFile(file, error);
    if (!data) {
      engine::Log::Error("nav", error);
      return std::shared_ptr<engine::NavMesh>();
    }
    return engine::NavMeshCache::LoadOrBuild(data->NavSource(), data->nav, {}).mesh;
  }();
  return mesh;
}

// Picks a triangle by index, whatever its area, so ground cut into small triangles receives more
// points than open ground of the same size.
Vector3 RandomWalkable(const engine::NavMesh& mesh, engine::Rng& rng) {
  const auto& t = mesh.CalculateTriangulation();
  size_t tri = static_cast<size_t>(rng.Range(0, static_cast<int>(t.areas.size())));
  float u = rng.value(), v = rng.value();
  // Folds the outer half of the parallelogram back into the triangle: u 0.8 and v 0.6 sum to 1.4,
  // so they become 0.2 and 0.4.
  if (u + v > 1) u = 1 - u, v = 1 - v;
  Vector3 a = t.vertices[static_cast<size_t>(t.indices[tri * 3])];
  Vector3 b = t.vertices[static_cast<size_t>(t.indices[tri * 3 + 1])];
  Vector3 c = t.vertices[static_cast<size_t>(t.indices[tri * 3 + 2])];
  return a + (b - a) * u + (c - a) * v;
}

// Members chasing their leader: each request runs from a member 2 to 30 units from a leader
// standing somewhere on the map, to that leader.
std::vector<PathRequest> MemberRequests(const engine::NavMesh& mesh, PathShortcut shortcut) {
  // The shortcut setting never touches the generator, so both settings get the same endpoints in
  // the same order.
  engine::Rng rng(4242);
  std::vector<PathRequest> requests;
  while (requests.size() < 2048) {
    Vector3 leader = RandomWalkable(mesh, rng);
    float angle = rng.Range(0.0f, 6.2831853f), distance = rng.Range(2.0f, 30.0f);
    Vector3 member;
    // A point with no mesh near it is dropped and a new leader is drawn, so the list still reaches
    // its full 2048.
    if (!mesh.SamplePosition(leader + Vector3(std::cos(angle), 0, std::sin(angle)) * distance, 0.01f,
                             engine::NavArea::kAllAreas, member))
      continue;
    requests.push_back({member, leader, engine::NavArea::kAllAreas, shortcut});
  }
  return requests;
}

// Cross-town: both ends at least 100 units apart.
std::vector<PathRequest> CrossTownRequests(const engine::NavMesh& mesh) {
  engine::Rng rng(99);
  std::vector<PathRequest> requests;
  while (requests.size() < 512) {
    Vector3 a = RandomWalkable(mesh, rng), b = RandomWalkable(mesh, rng);
    // The distance is a straight line, so the walk may be longer. The mesh must have walkable
    // points this far apart, or the loop would not end.
    if (Vector3::Distance(a, b) >= 100) requests.push_back({a, b});
  }
  return requests;
}

// One query object serves every iteration, and the requests repeat once the list runs out. The
// lineOfSight counter is a share from 0 to 1, while failed is a total.
void Run(benchmark::State& state, const std::vector<PathRequest>& requests) {
  engine::PathQuery query(ArenaMesh());
  size_t i = 0;
  int64_t direct = 0, failed = 0;
  for (auto _ : state) {
    const PathRequest& r = requests[i++ % requests.size()];
    engine::PathStatus status = query.Compute(r);
    benchmark::DoNotOptimize(query.waypoints().data());
    direct += query.usedLineOfSight() ? 1 : 0;
    failed += status == engine::PathStatus::Failed ? 1 : 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["lineOfSight"] =
      benchmark::Counter(static_cast<double>(direct) / static_cast<double>(state.iterations()));
  state.counters["failed"] = static_cast<double>(failed);
}

void BM_PathShort(benchmark::State& state) {
  if (!ArenaMesh()) return state.SkipWithError("no arena");
  Run(state, MemberRequests(*ArenaMesh(), PathShortcut::LineOfSight));
}
BENCHMARK(BM_PathShort);

// Comparing this with BM_PathShort shows what the line-of-sight shortcut saves.
void BM_PathNaive(benchmark::State& state) {
  if (!ArenaMesh()) return state.SkipWithError("no arena");
  Run(state, MemberRequests(*ArenaMesh(), PathShortcut::None));
}
BENCHMARK(BM_PathNaive);

void BM_PathLong(benchmark::State& state) {
  if (!ArenaMesh()) return state.SkipWithError("no arena");
  Run(state, CrossTownRequests(*ArenaMesh()));
}
BENCHMARK(BM_PathLong);

// One frame of the path service with this many members re-planning towards their leaders, through
// seekers, pooled results and callbacks, with a budget that fits them all.
void BM_PathServiceFrame(benchmark::State& state) {
  if (!ArenaMesh()) return state.SkipWithError("no arena");
  engine::Runtime::Reset();
  engine::NavMesh::SetActive(ArenaMesh());
  auto& service = engine::PathService::Instance();
  service.Clear();
  service.iterationsPerFrame = 1 << 30;
  std::vector<PathRequest> requests = MemberRequests(*ArenaMesh(), PathShortcut::LineOfSight);
  std::vector<engine::Seeker*> seekers;
  for (int i = 0; i < state.range(0); ++i)
    seekers.push_back(engine::SceneObject::Create("member")->AddComponent<engine::Seeker>());
  int64_t delivered = 0;
  size_t next = 0;
  for (auto _ : state) {
    for (engine::Seeker* s : seekers) {
      // The index carries on between frames: 1000 seekers take requests 0 to 999, then 1000 to
      // 1999, then 2000 to 2047 followed by 0 to 951.
      const PathRequest& r = requests[next++ % requests.size()];
      // The callback refers to a local counter, so it must not run after this function returns.
      s->StartPath(r.start, r.end, [&delivered](engine::Path&) { ++delivered; });
    }
    service.Process();
  }
  // Counts paths handed back, not frames.
  state.SetItemsProcessed(delivered);
  state.counters["iterationsPerRequest"] =
      static_cast<double>(service.stats().iterations) / static_cast<double>(std::max<int64_t>(1, delivered));
  service.Clear();
  engine::NavMesh::SetActive(nullptr);
  engine::Runtime::Reset();
}
BENCHMARK(BM_PathServiceFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
