#include "game/roster/Role.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/crowd/RoleControl.h"

namespace game {

void Role::SetRank(int rank) {
  _rank = rank;
  if (RoleControl* c = control.get()) c->OnRankChg();
}

int Role::MemberCount() const {
  RoleControl* c = control.get();
  return c ? c->Count() : 0;
}

engine::SceneObject* Role::Hud() {
  if (!hud) {
    RoleControl* c = control.get();
    engine::Transform* found = c ? c->transform().FindInDescendants("hud") : nullptr;
    if (found) hud = &found->gameObject();
  }
  return hud.get();
}

void Role::Init() {
  state = RoleState::Init;
  _killcount = 0;
  RoleControl* c = control.get();
  if (!c) return;
  c->PlayAnimation("idle");
  c->set_enabled(false);
  c->Init(shared_from_this());
  c->OnRankChg();
}

void Role::OnFight() {
  state = RoleState::Fight;
  ExtraScore = 0;
  RoleControl* c = control.get();
  if (!c) return;
  c->set_enabled(true);
  c->Begin();
  c->OnRankChg();
}

void Role::OnDead() {
  if (state != RoleState::Fight) return;
  state = RoleState::Dead;
  if (RoleControl* c = control.get()) {
    c->gameObject().SetActive(false);
    c->Destroy();
  }
}

void Role::OnRelive() {
  if (state != RoleState::Dead) return;
  state = RoleState::Fight;
  if (RoleControl* c = control.get()) {
    c->PlayAnimation("run");
    c->Begin();
  }
}

void Role::OnComplate() {
  if (state != RoleState::Fight) return;
  state = RoleState::Complate;
  if (RoleControl* c = control.get()) c->set_enabled(false);
}

void Role::OnDestroy() {
  RoleControl* c = control.get();
  if (!c) return;
  c->Destroy();
  engine::Destroy(&c->gameObject());
}

}  // namespace game
