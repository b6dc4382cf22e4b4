/*
 * Keeps the registered bodies and alternates between applying one batch's pairs and starting the
 * next. StartBatch fills infos and temp in step, so one index names the same body in both; the job
 * writes such indices into result and result2, and ApplyPairs turns them back into components
 * through temp. Update calls Complete before either step, because the running job uses these
 * buffers.
 */
#include "game/crowd/InfectiousSystem.h"

#include "engine/core/FramePhases.h"
#include "engine/core/Time.h"
#include "game/crowd/InfectiousComponent.h"

namespace game {

InfectiousSystem::InfectiousSystem(const InfectiousSystem& other)
    : MonoSingleton<InfectiousSystem>(other),
      infectiousRange(other.infectiousRange),
      nonNnfectiousTime(other.nonNnfectiousTime),
      synchronization(other.synchronization) {}

void InfectiousSystem::AddRole(InfectiousComponent* component) {
  if (!component || dic.contains(component)) return;
  // The index stores the list iterator, which stays valid while other entries come and go, so
  // RemoveRole need not walk the list.
  spareIndex.Insert(dic, component, spareRoles.Insert(roles, roles.end(), component));
}

void InfectiousSystem::Reserve(size_t bodies) {
  spareRoles.Reserve(bodies);
  spareIndex.Reserve(bodies);
  dic.reserve(bodies);
}

void InfectiousSystem::RemoveRole(InfectiousComponent* component) {
  auto found = dic.find(component);
  if (found == dic.end()) return;
  spareRoles.Erase(roles, found->second);
  spareIndex.Erase(dic, found);
}

void InfectiousSystem::Update() {
  if (!synchronization && !worker->IsCompleted()) return;
  worker->Complete();
  ApplyPairs();
  StartBatch();
}

void InfectiousSystem::ApplyPairs() {
  if (temp.empty()) return;
  for (size_t k = 0; k < result.size(); ++k) {
    InfectiousComponent* a = temp[static_cast<size_t>(result[k])].get();
    InfectiousComponent* b = temp[static_cast<size_t>(result2[k])].get();
    // Bodies released or destroyed since the snapshot are skipped.
    if (!a || !b || !a->Owner() || !b->Owner()) continue;
    // Stamped before the contact is resolved, because the hit may set time back to -1 for a skin
    // piece.
    a->time = job.time;
    b->time = job.time;
    a->OnControllerColliderHit(*b);
  }
}

void InfectiousSystem::StartBatch() {
  infos.clear();
  result.clear();
  result2.clear();
  temp.clear();
  int k = 0;
  for (const auto& handle : roles) {
    InfectiousComponent* c = handle.get();
    if (!c) continue;
    engine::Vector3 p = c->transform().position();
    temp.push_back(handle);
    // k advances only for live handles, so id equals the position in temp even when dead ones are
    // skipped.
    infos.push_back(Info{{p.x, p.z}, infectiousRange, c->layer, k++, c->time, -1});
  }
  job = InfectiousJob{&infos, &result, &result2, &grid, nonNnfectiousTime, engine::Time::time(), infectiousRange};
  static const int phase = engine::FramePhases::Slot("pairing", true);
  worker->Schedule([this] {
    engine::FramePhases::Timer timer(phase);
    job.Execute();
  });
}

void InfectiousSystem::OnDestroy() {
  // The job's buffers die with the system: let a running batch finish first.
  worker->Complete();
}

}  // namespace game
