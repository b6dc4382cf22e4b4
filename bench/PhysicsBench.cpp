#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kLeaders = 9;

engine::Rigidbody* Body(engine::Vector3 at, float mass, float radius) {
  engine::SceneObject* object = engine::SceneObject::Create("body");
  object->transform().set_position(at);
  auto* capsule = object->AddComponent<engine::CapsuleCollider>();
  capsule->set_radius(radius);
  capsule->set_height(3 * radius);
  auto* body = object->AddComponent<engine::Rigidbody>();
  body->set_mass(mass);
  body->set_useGravity(false);
  body->set_constraints(116);
  return body;
}

// Nine crowds as in a match: each leader (mass 1 000 000, moved by its transform like the player's)
// circles slowly while its members (mass 0.0001) are steered at it every frame, as their agents do.
struct Crowds {
  std::vector<engine::Rigidbody*> leaders, members;
  std::vector<engine::Vector3> homes;
  float time = 0;

  // With no bodies, an empty set for a scene of its own.
  explicit Crowds(int bodies) {
    if (bodies == 0) return;
    engine::Rng rng(1);
    for (int i = 0; i < kLeaders; ++i) {
      homes.push_back({float(i % 3 - 1) * 40, 0, float(i / 3 - 1) * 40});
      leaders.push_back(Body(homes.back(), 1000000, 1.3f));
    }
    for (int i = 0; i < bodies - kLeaders; ++i) {
      engine::Vector2 offset = rng.insideUnitCircle() * 12;
      engine::Rigidbody* m = Body(homes[i % kLeaders] + engine::Vector3(offset.x, 0, offset.y), 0.0001f, 0.5f);
      m->set_drag(0.0001f);
      members.push_back(m);
    }
    for (int f = 0; f < 60; ++f) Frame();  // let the crowds gather
  }

  void Steer() {
    time += kFrame;
    for (int i = 0; i < kLeaders; ++i) {
      float phase = time * 0.5f + float(i);
      leaders[i]->transform().set_position(homes[i] + engine::Vector3(std::cos(phase), 0, std::sin(phase)) * 8);
    }
    for (size_t i = 0; i < members.size(); ++i) {
      engine::Vector3 gap = leaders[i % kLeaders]->transform().position() - members[i]->transform().position();
      gap.y = 0;
      float distance = gap.magnitude();
      members[i]->set_maxDepenetrationVelocity(distance > 2 ? 2 : 2147483648.0f);
      members[i]->set_velocity(distance > 0.01f ? gap / distance * 8 : engine::Vector3::zero());
    }
  }

  void Frame() {
    Steer();
    engine::PhysicsWorld::Step(kFrame);
  }
};

// How well the solver keeps bodies apart, beside what it costs: members overlapping each other
// (touching pairs, mean and deep overlaps) and how far they stand from their leaders.
void ReportCrowdShape(const Crowds& crowds, benchmark::State& state) {
  const float reach = 1.0f;  // two members' radii
  double touching = 0, overlap = 0, deep = 0, spread = 0;
  const auto& members = crowds.members;
  for (size_t i = 0; i < members.size(); ++i) {
    engine::Vector3 p = members[i]->transform().position();
    spread += (p - crowds.leaders[i % crowds.leaders.size()]->transform().position()).magnitude();
    for (size_t j = i + 1; j < members.size(); ++j) {
      engine::Vector3 gap = p - members[j]->transform().position();
      float distance = std::sqrt(gap.x * gap.x + gap.z * gap.z);
      if (distance >= reach) continue;
      ++touching;
      overlap += reach - distance;
      if (distance < 0.9f * reach) ++deep;
    }
  }
  state.counters["touching_pairs"] = touching;
  state.counters["mean_overlap"] = touching > 0 ? overlap / touching : 0;
  state.counters["deep_pairs"] = deep;
  state.counters["mean_distance_to_leader"] = spread / static_cast<double>(std::max<size_t>(1, members.size()));
}

// One physics step of N bodies; the steering between steps is not timed.
void BM_PhysicsStep(benchmark::State& state) {
  engine::Runtime::Reset();
  Crowds crowds(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    crowds.Steer();
    state.ResumeTiming();
    engine::PhysicsWorld::Step(kFrame);
  }
  ReportCrowdShape(crowds, state);
  state.counters["per_body"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Reset();
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The worst packing the game makes: a thousand members steered into one heap between two walls,
// with a leader standing in it. Reports the cost of a step and how deep members sink into each other.
void BM_PhysicsPile(benchmark::State& state) {
  engine::Runtime::Reset();
  auto wall = [](float x) {
    auto* box = engine::SceneObject::Create("wall")->AddComponent<engine::BoxCollider>();
    box->transform().set_position({x, 0, 0});
    box->set_size({1, 10, 20});
    box->set_center({0, 5, 0});
  };
  wall(7);
  wall(-7);
  Crowds pile(0);
  pile.leaders.push_back(Body({0, 0, 0}, 1000000, 1.3f));
  engine::Rng rng(7);
  for (int i = 0; i < 1000; ++i) {
    pile.members.push_back(Body({rng.Range(-5.0f, 5.0f), 0, rng.Range(-5.0f, 5.0f)}, 0.0001f, 0.5f));
    pile.members.back()->set_drag(0.0001f);
  }
  auto squeeze = [&] {
    for (engine::Rigidbody* m : pile.members) {
      engine::Vector3 gap = -m->transform().position();
      gap.y = 0;
      m->set_velocity(gap.magnitude() > 0.01f ? gap.normalized() * 8 : engine::Vector3::zero());
    }
  };
  for (int f = 0; f < 60; ++f) {
    squeeze();
    engine::PhysicsWorld::Step(kFrame);
  }
  for (auto _ : state) {
    state.PauseTiming();
    squeeze();
    state.ResumeTiming();
    engine::PhysicsWorld::Step(kFrame);
  }
  ReportCrowdShape(pile, state);
  engine::Runtime::Reset();
}
BENCHMARK(BM_PhysicsPile)->Unit(benchmark::kMillisecond);

}  // namespace
