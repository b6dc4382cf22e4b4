#pragma once
// Pairs bodies of different crowds in contact: each frame a snapshot goes to a worker job, and the
// pairs it found are applied when it has finished (normally the next frame).

#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/WorkerJob.h"
#include "game/app/MonoSingleton.h"
#include "game/app/NodeStock.h"
#include "game/crowd/ContactGrid.h"
#include "game/crowd/InfectiousJob.h"

namespace game {

class InfectiousComponent;
class Leader;

class InfectiousSystem : public MonoSingleton<InfectiousSystem> {
  THRONG_COMPONENT(InfectiousSystem)
 public:
  float infectiousRange = 1;       // contact distance, units (authored)
  float nonNnfectiousTime = 0.5f;  // cooldown after a contact, s (authored)
  bool synchronization = false;    // finish every batch within the frame after its start

  // Since the system was created: members that changed sides, and leaders that died.
  int conversions = 0;
  int deaths = 0;

  InfectiousSystem() = default;
  // A copy carries the settings; registrations and buffers belong to one system.
  InfectiousSystem(const InfectiousSystem& other);

  void AddRole(InfectiousComponent* component);
  void RemoveRole(InfectiousComponent* component);
  size_t registeredCount() const { return roles.size(); }

  // Readies the registry for `bodies` taking part at once, so bodies joining mid-match allocate nothing.
  void Reserve(size_t bodies);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyPairs();
  void StartBatch();

  std::vector<Info> infos;
  std::vector<int> result, result2;
  std::vector<engine::Handle<InfectiousComponent>> temp;
  ContactGrid grid;
  InfectiousJob job;
  std::unique_ptr<engine::WorkerJob> worker = std::make_unique<engine::WorkerJob>();
  using RoleList = std::list<engine::Handle<InfectiousComponent>>;
  using RoleIndex = std::unordered_map<const InfectiousComponent*, RoleList::iterator>;
  RoleList roles;
  RoleIndex dic;
  // Every conversion swaps a body, and so takes one entry out and puts one in.
  ListStock<engine::Handle<InfectiousComponent>> spareRoles;
  NodeStock<RoleIndex> spareIndex;
};

}  // namespace game
