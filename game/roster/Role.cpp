/*
 * Moves a competitor's record through its stages and passes each change on to its body. The record
 * changes first, and without a body it changes alone. Death and return alternate, and only a
 * fighting competitor can complete, so one that is dead at that moment stays Dead.
 */
#include "game/roster/Role.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/roster/RoleBody.h"

namespace game {

// Looked up afresh on each call; null when the control is gone or is no RoleBody, so callers test
// it.
RoleBody* Role::Body() const {
  // The control is a RoleBody; the roster, below the crowd, knows it by that face only.
  return dynamic_cast<RoleBody*>(engine::ObjectRegistry::Find(control.id()));
}

void Role::SetRank(int rank) {
  _rank = rank;
  if (RoleBody* b = Body()) b->ShowRank();
}

int Role::MemberCount() const {
  RoleBody* b = Body();
  return b ? b->MemberCount() : 0;
}

engine::SceneObject* Role::Hud() {
  // A failed search is not remembered, so a later call tries again.
  if (!hud) {
    RoleBody* b = Body();
    engine::SceneObject* found = b ? b->FindHud() : nullptr;
    if (found) hud = found;
  }
  return hud.get();
}

void Role::Init() {
  state = RoleState::Init;
  _killcount = 0;
  // shared_from_this needs this Role to be owned by a shared_ptr already; otherwise it throws.
  if (RoleBody* b = Body()) b->ReadyFor(shared_from_this());
}

void Role::OnFight() {
  state = RoleState::Fight;
  ExtraScore = 0;
  if (RoleBody* b = Body()) b->Fight();
}

void Role::OnDead() {
  if (state != RoleState::Fight) return;
  state = RoleState::Dead;
  if (RoleBody* b = Body()) b->Fall();
}

void Role::OnRelive() {
  if (state != RoleState::Dead) return;
  state = RoleState::Fight;
  if (RoleBody* b = Body()) b->Relive();
}

void Role::OnComplate() {
  if (state != RoleState::Fight) return;
  state = RoleState::Complate;
  if (RoleBody* b = Body()) b->Halt();
}

void Role::OnDestroy() {
  if (RoleBody* b = Body()) b->Remove();
}

}  // namespace game
