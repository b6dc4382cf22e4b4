/*
 * Runs a crowd through the shipped arena and checks after each frame that nobody has left the
 * navigation mesh or entered a building. Half the agents are plain walkers and half are physics
 * bodies that can push one another. Before a frame, agents due for it get a random destination;
 * Runtime::Step then moves them, and their new positions are tested and their travel added up. The
 * totals at the end prove that the agents really moved, since a crowd standing still would pass
 * the position checks.
 */
#include <gtest/gtest.h>

#include "content/arena/ArenaLayout.h"
#include "content/arena/ArenaScene.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/PathService.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/app/AndroidSimulate.h"
#include "game/pathing/NavAgent.h"
#include "game/pathing/NavMeshHelp.h"

using engine::NavArea;
using engine::Vector3;
using game::NavAgent;

namespace {

constexpr float kCapsuleRadius = 0.4f;

// Makes one agent at the given point. A body also gets a Rigidbody without gravity and a capsule,
// and it stops 1.0 from its goal instead of 0.3; the tolerance in the test below follows from
// these two distances.
NavAgent* Walker(Vector3 at, bool physic) {
  engine::SceneObject* o = engine::SceneObject::Create(physic ? "member" : "neutral");
  o->transform().set_position(at);
  o->AddComponent<engine::Seeker>();
  if (physic) {
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->set_useGravity(false);
    rb->set_constraints(116);
    o->AddComponent<engine::CapsuleCollider>()->set_radius(kCapsuleRadius);
  }
  auto* agent = o->AddComponent<NavAgent>();
  agent->physic = physic;
  agent->speed = 6;
  agent->acceleration = 30;
  agent->angularSpeed = 360;
  agent->stopDistance = physic ? 1.0f : 0.3f;
  return agent;
}

}  // namespace

TEST(ArenaWalk, AgentsWalkingTheArenaNeverLeaveTheWalkableArea) {
  // The path service is a single shared instance whose counters are read at the end, so it is
  // cleared before and after the test.
  engine::PathService::Instance().Clear();
  content::RegisterArenaScene({std::filesystem::path(THRONG_SOURCE_ASSETS) / "arena" / "arena.json", {}});
  ASSERT_TRUE(engine::SceneManager::LoadScene(content::kArenaScene));
  std::shared_ptr<engine::NavMesh> mesh = engine::NavMesh::Active();
  game::NavMeshHelp* help = game::NavMeshHelp::Instance();
  ASSERT_TRUE(mesh && help);
  engine::SceneObject::Create("Physics")->AddComponent<game::AndroidSimulate>();
  std::vector<engine::Bounds> buildings;
  for (auto* box : engine::FindObjectsOfType<engine::BoxCollider>())
    if (box->gameObject().layer() == 9 || box->gameObject().layer() == 10) buildings.push_back(box->bounds());

  // A fixed seed gives the same starts and destinations on each run, so a failure's frame number
  // can be met again.
  engine::Random::InitState(11);
  const int areas[] = {4, 5, 6, 7};
  // The index drawn must stay within 0..3, the four entries of areas.
  auto randomPoint = [&] { return help->GetNavMeshRandomPos(areas[engine::Random::Range(0, 4)]); };
  std::vector<NavAgent*> agents;
  // Odd indices become bodies, which gives 40 of each kind.
  for (int i = 0; i < 80; ++i) agents.push_back(Walker(randomPoint(), i % 2 == 1));

  float travelled[2] = {};  // walkers, bodies
  for (int frame = 0; frame < 450; ++frame) {
    std::vector<Vector3> before;
    for (NavAgent* a : agents) before.push_back(a->transform().position());
    for (NavAgent* a : agents) {
      // A walker gets a new goal once it has stopped. A body gets one every 90 frames, or 3
      // seconds, whether it has arrived or not, because in a press of neighbours it may not reach
      // its goal.
      bool idle = a->physic ? frame % 90 == 0 : a->IsStop();
      if (idle) a->SetDestination(randomPoint());
    }
    engine::Runtime::Step(1.0f / 30);
    for (size_t i = 0; i < agents.size(); ++i) {
      NavAgent* a = agents[i];
      Vector3 p = a->transform().position(), onMesh;
      travelled[a->physic ? 1 : 0] += Vector3::Distance(p, before[i]);
      // A walker heads for the next waypoint once within its stop distance of one, so it may cut a
      // corner by that much (the mesh keeps more than that from the buildings). Bodies are shoved by
      // their neighbours and slide along walls, so they may stray into the mesh's margin (0.6).
      float tolerance = a->physic ? 0.7f : a->stopDistance + 0.01f;
      ASSERT_TRUE(mesh->SamplePosition(p, tolerance, NavArea::kAllAreas, onMesh))
          << (a->physic ? "body" : "walker") << " off the mesh at " << p.x << ", " << p.z << " in frame " << frame;
      // Tests the agent's centre seen from above, strictly inside the box on both axes; height
      // plays no part.
      for (const engine::Bounds& b : buildings)
        ASSERT_FALSE(std::fabs(p.x - b.center.x) < b.extents.x && std::fabs(p.z - b.center.z) < b.extents.z)
            << (a->physic ? "body" : "walker") << " inside a building at " << p.x << ", " << p.z << " in frame "
            << frame;
    }
  }
  // 40 of each at up to 6 units/s for 15 s: most of the time on the move.
  EXPECT_GT(travelled[0], 40 * 6 * 15 * 0.5f);
  // The full distance would be 40 * 6 * 15 = 3600. Walkers must cover more than 1800 and bodies
  // more than 1080, less because they get in each other's way.
  EXPECT_GT(travelled[1], 40 * 6 * 15 * 0.3f);
  EXPECT_GT(engine::PathService::Instance().stats().delivered, 200);
  EXPECT_EQ(engine::PathService::Instance().stats().failed, 0);
  engine::PathService::Instance().Clear();
  engine::NavMesh::SetActive(nullptr);
}
