/*
 * Reads the LocalPlayerDie arguments by position, so the sender must keep the order dead, killer,
 * elapsed time; an absent one becomes null or zero.
 */
#include "game/match/MatchPayloads.h"

#include "game/app/MsgPayload.h"

namespace game {

LocalPlayerDiePayload LocalPlayerDiePayload::Read(const MsgArgs& args) {
  MsgPayload payload(MsgType::LocalPlayerDie, args);
  const auto* dead = payload.Optional<std::shared_ptr<Role>>(0, "a Role");
  const auto* killer = payload.Optional<std::shared_ptr<Role>>(1, "a Role");
  const float* elapsed = payload.Optional<float>(2, "a float");
  return {dead ? *dead : nullptr, killer ? *killer : nullptr, elapsed ? *elapsed : 0};
}

}  // namespace game
