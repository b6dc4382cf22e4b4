#pragma once
// The roster of a match: builds the player's and the robots' crowds, moves every competitor through
// its stages, brings robots back and ranks the competitors by crowd size.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/app/EventListenerDelegate.h"
#include "game/app/Singleton.h"
#include "game/roster/Competitors.h"
#include "game/roster/Role.h"

namespace game {

class RoleControl;

class PlayerManager : public Singleton<PlayerManager>, public Competitors {
 public:
  // Extra members for the next leader build granted by the revive offer; zeroed when a fight starts.
  int AdMemberEx = 0;
  std::string lastError;  // why the last roster build stopped, naming the file and member

  // The stored level within the level table: what sizes the crowds (logged once when cut).
  int CrowdLevel();
  // `wanted` within gameConfig.maxStartMembers (logged when cut).
  int StartMembers(int wanted) const;

  // Made on first use and kept for the whole run.
  const RolePtr& LocalPlayer() override;
  const std::vector<RolePtr>& Roles() const override { return roles; }
  int RoleCount() const { return static_cast<int>(roles.size()); }
  bool IsLocalPlayer(const RoleControl* control);

  // Builds the player's leader and crowd; false when its body cannot be made.
  bool Init();
  // Builds the robots one per step, yielding false (and stopping) when one cannot be made.
  engine::Generator<bool> InitRobot();
  void Fight();
  void Complate();
  void Destroy();

  // The first roster entry with this control, or empty.
  RolePtr GetRole(const RoleControl* control) const;
  void RoleDead(const RolePtr& dead);
  void ReliveRole(const RolePtr& dead);
  void RecountRank();
  // Negative when `a` ranks before `b` (the higher score first), 0 for equal scores.
  static int Sort(const Role& a, const Role& b);

  bool CreateLocalPlayer();
  bool CreateAIRole(const RolePtr& role, int index);
  void ChangeLocalPlayerSkin(int ResID);

  void OnChangeSkin(MsgType type, const MsgArgs& arguments);
  void OnChangeMembers(MsgType type, const MsgArgs& arguments);

  // Tests build several worlds in one process: tears the roster down and forgets the player record.
  void ResetForTests();
  // Tests of the screens list competitors without building their crowds.
  void AddRoleForTests(RolePtr role) { roles.push_back(std::move(role)); }

 private:
  void ListenToSkins(bool listen);
  void ListenToMembers(bool listen);
  void TearDownRoles();

  RolePtr localPlayer;
  std::vector<RolePtr> roles;
  std::vector<RolePtr> rankTemp;
  int clampedLevelLogged = 0;  // the stored level last reported as out of range
};

}  // namespace game
