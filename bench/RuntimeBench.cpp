#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

class Spinner : public engine::Component {
  THRONG_COMPONENT(Spinner)
 protected:
  void Update() override { transform().Rotate({0, 1, 0}); }
};

// The cost of the frame loop itself: N objects with one updating component each.
void BM_RuntimeStep(benchmark::State& state) {
  engine::Runtime::Reset();
  for (int i = 0; i < state.range(0); ++i) engine::SceneObject::Create("spinner")->AddComponent<Spinner>();
  for (auto _ : state) engine::Runtime::Step(1.0f / 30.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::Runtime::Reset();
}
BENCHMARK(BM_RuntimeStep)->Arg(1000)->Arg(10000);

}  // namespace
