#pragma once
// The crowd owner on a competitor's leader body: sets up its physics and conversion, lays out new
// members round the leader, makes every member chase it and plays the leader's clips. The player's
// and the robots' controls add their steering on top.

#include <string>

#include "game/crowd/Infect.h"
#include "game/crowd/Leader.h"
#include "game/roster/RoleBody.h"

namespace engine {
class Animation;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class InfectiousComponent;
class NavAgent;

class RoleControl : public game::Leader, public Infect, public RoleBody {
 public:
  static constexpr int roleLayer = LeaderMember::roleLayer;

  float speed = 0;         // units/s
  float angleSpeed = 0;    // degrees/s
  float acceleration = 0;  // units/s²
  engine::Handle<engine::Rigidbody> rigidbody;
  engine::Handle<NavAgent> agent;
  engine::Handle<engine::CapsuleCollider> collider;
  engine::Handle<InfectiousComponent> infectious;
  engine::Handle<engine::Animation> animation;

  bool IsLeader() const override { return true; }
  game::Leader* Leader() const override { return const_cast<RoleControl*>(this); }
  MemberPtr Member() const override { return nullptr; }
  // Only the local player's own leader collects skin pieces.
  virtual bool IsLocalPlayerControl() const { return false; }

  // Rebuilds the crowd with `num` more members laid out in the same pattern every time.
  void AddMenber(int num, const std::string& ani);
  // Adds `num` members born beside the leader (a kill reward), facing `rotation`.
  void KillAddMenber(int num, engine::Vector3 pos, engine::Quaternion rotation);
  void ChangeSpeed(float value);
  void Begin();
  // Placed now and once more next frame, so physics in between cannot move it off the spot.
  void SetPositionAndRotation(engine::Vector3 pos, engine::Vector3 angle);
  void PlayAnimation(const std::string& name);

  int MemberCount() const override { return Count(); }
  void ShowRank() override { OnRankChg(); }
  engine::SceneObject* FindHud() override;
  void ReadyFor(const std::shared_ptr<Role>& role) override;
  void Fight() override;
  void Fall() override;
  void Relive() override;
  void Halt() override { set_enabled(false); }
  void Remove() override;

 protected:
  RoleControl() = default;
  RoleControl(const RoleControl& other) = default;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine PlaceAgain(engine::Vector3 pos, engine::Quaternion rotation);
};

}  // namespace game
