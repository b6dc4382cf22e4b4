/*
 * Turns a message's untyped arguments into typed payloads: each Read asks MsgPayload for an
 * optional pointer by argument position and copies what it points to, or gives null when there is
 * none.
 */
#include "game/crowd/CrowdPayloads.h"

#include "game/app/MsgPayload.h"

namespace game {

RoleDiePayload RoleDiePayload::Read(const MsgArgs& args) {
  MsgPayload payload(MsgType::RoleDie, args);
  RoleControl* const* dead = payload.Optional<RoleControl*>(0, "a RoleControl*");
  RoleControl* const* killer = payload.Optional<RoleControl*>(1, "a RoleControl*");
  return {dead ? *dead : nullptr, killer ? *killer : nullptr};
}

CollectPayload CollectPayload::Read(const MsgArgs& args) {
  const MemberPtr* member = MsgPayload(MsgType::CollectMsg, args).Optional<MemberPtr>(0, "a member");
  return {member ? *member : nullptr};
}

}  // namespace game
