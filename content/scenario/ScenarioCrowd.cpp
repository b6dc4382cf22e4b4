/*
 * Keeps a crowd's leader walking between two points: enabling it configures the agent and sends it
 * to `to`, and an Update that finds the agent stopped flips the direction and sets the other end.
 */
#include "content/scenario/ScenarioCrowd.h"

#include "engine/physics/CapsuleCollider.h"
#include "game/movement/NavAgent.h"

namespace content {

void ScenarioCrowd::OnEnable() {
  game::RoleControl::OnEnable();
  PlayAnimation("run");
  if (game::NavAgent* a = agent.get()) {
    a->physic = false;
    a->speed = speed;
    a->angularSpeed = angleSpeed;
    a->stopDistance = collider ? collider->radius() : 1;
    a->SetDestination(to);
  }
}

void ScenarioCrowd::Update() {
  game::RoleControl::Update();
  game::NavAgent* a = agent.get();
  if (!a || !a->IsStop()) return;
  outbound = !outbound;
  a->SetDestination(outbound ? to : from);
}

}  // namespace content
