#pragma once
// One crowd member: its movement settings, where it walks, how it is born and the body it wears.
// A member exists as a record before its body arrives and keeps the record across skin changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/app/ArgList.h"

namespace engine {
class CapsuleCollider;
class SceneObject;
}  // namespace engine

namespace game {

class Leader;
class MemberProxy;
class NavAgent;

class LeaderMember : public std::enable_shared_from_this<LeaderMember> {
 public:
  // Mask of layers 20 to 30: every competitor's and the neutral people's layers.
  static constexpr int roleLayer = 2146435072;

  LeaderMember();

  float speed = 0;       // units/s handed to the agent
  float angleSpeed = 0;  // degrees/s
  float accleration;     // units/s², defaults to the tuning record's freeAccleration
  float speedOffset;     // added to a competitor leader's speed
  engine::Vector3 targetPos;
  engine::Quaternion targetRotation{0, 0, 0, 0};
  std::function<void(LeaderMember&)> OnSkinChanged;
  bool bornFromPos = false;
  std::string bornAnima = "idle";
  engine::Vector3 bornPos;
  engine::Quaternion bornRotate{0, 0, 0, 0};
  uint32_t loading = 0;  // pending body request, 0 when none
  // Filed with each of this member's body requests; made at its first.
  std::shared_ptr<const std::function<void(engine::SceneObject*, const ArgList&)>> onBody;
  int curResID = 0;  // resource id last asked for; 0 means none yet

  // A new record; taken from those made ahead by Reserve while there are any, so people joining
  // the arena mid-match allocate nothing.
  static std::shared_ptr<LeaderMember> Create();
  // Makes records ahead until `count` are waiting (before a match).
  static void Reserve(size_t count);

  int Layer() const { return layer; }
  void SetLayer(int value);
  game::Leader* GetLeader() const;
  // Joining another leader takes its speeds and, asynchronously, its skin.
  void SetLeader(game::Leader* value);
  MemberProxy* Proxy() const;
  NavAgent* agent() const;
  // The body exists and its body component is enabled.
  bool Enabled() const;

  void BornFromPos(engine::Vector3 pos, engine::Quaternion rotate, std::string ani);
  void SetTarget(engine::Vector3 target);
  void SetTarget(engine::Vector3 target, engine::Quaternion rotation);
  void PlayAnimation(const std::string& name);
  void Begin();
  void End();
  // Cancels a pending body and gives the current one back to the role builder.
  void Destory();
  // The body request's callback.
  void OnChangeSkin(engine::SceneObject* body, const ArgList& args);

 private:
  void MakeBodyCallback();
  static inline std::vector<std::shared_ptr<LeaderMember>> made;  // never used, newest last
  int layer = 0;
  engine::Handle<game::Leader> leader;
  engine::Handle<MemberProxy> proxy;
  engine::Handle<NavAgent> agent_;
  engine::Handle<engine::CapsuleCollider> collider;
};

using MemberPtr = std::shared_ptr<LeaderMember>;

}  // namespace game
