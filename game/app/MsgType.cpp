/*
 * Maps a message type to its printable name by using the numeric value as an index into a fixed
 * table, with one fallback word for values beyond it.
 */
#include "game/app/MsgType.h"

#include <array>

namespace game {

std::string_view MsgTypeName(MsgType type) {
  // Order matters: each string must sit at the index equal to its enumerator's value, as "GameEnd"
  // does at 5. Too many strings for the stated size fail to compile, but too few compile and leave
  // empty names at the end.
  static constexpr std::array<std::string_view, 21> names = {"GameStart",
                                                             "GameRestart",
                                                             "GameLoaded",
                                                             "StartFight",
                                                             "GameExit",
                                                             "GameEnd",
                                                             "GameFight",
                                                             "RoleDie",
                                                             "LocalPlayerDie",
                                                             "UpdateRank",
                                                             "UpdateKillNum",
                                                             "UpdateSkin",
                                                             "UpdateMember",
                                                             "ShopState",
                                                             "TableState",
                                                             "UpdateNewTips",
                                                             "MemberCreateComplate",
                                                             "UseBuff",
                                                             "CollectMsg",
                                                             "HomeHide",
                                                             "GoldChange"};
  // The cast turns a negative value into a huge index, so the single upper-bound test below
  // rejects -1 as well as 21.
  auto index = static_cast<size_t>(type);
  if (index < names.size()) return names[index];
  return "Unknown";
}

}  // namespace game
