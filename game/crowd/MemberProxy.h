#pragma once
// The component on a member's body: links the pooled body to its member record, pins a new body
// for two frames then frees it, connects its conversion component and plays its clips.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/crowd/Infect.h"
#include "game/crowd/LeaderMember.h"

namespace engine {
class Animation;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class InfectiousComponent;
class MaterialPropertyManager;
class NavAgent;

class MemberProxy : public engine::Component, public Infect {
  THRONG_COMPONENT(MemberProxy)
 public:
  MemberProxy() = default;
  // Copies (pooled bodies made from a template) start without a member.
  MemberProxy(const MemberProxy& other);

  MemberPtr member;
  engine::Handle<NavAgent> agent;
  engine::Handle<engine::CapsuleCollider> collider;
  engine::Handle<InfectiousComponent> infectious;
  engine::Handle<MaterialPropertyManager> materialManger;
  engine::Handle<engine::Animation> animation;
  engine::Handle<engine::Rigidbody> rigidbody;
  engine::Handle<engine::SceneObject> bip001;  // where conversion effects attach

  bool IsLeader() const override { return false; }
  game::Leader* Leader() const override;
  MemberPtr Member() const override { return member; }

  // Detaches the body from its member before it goes back to the pool.
  void Release();
  void InitRigidbody();
  void InitInfectious();
  void PlayAnimation(const std::string& name);
  void BuffSetting(engine::Vector3 target, float speed);
  void SetColor(const std::string& name, engine::Color color);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Settle(engine::Vector3 forward);
};

}  // namespace game
