#pragma once
// Every message the game's subsystems exchange through the message center (stored as a 32-bit int).

#include <cstdint>
#include <string_view>

namespace game {

enum MsgType : int32_t {
  GameStart = 0,
  GameRestart = 1,
  GameLoaded = 2,
  StartFight = 3,
  GameExit = 4,
  GameEnd = 5,
  GameFight = 6,
  RoleDie = 7,
  LocalPlayerDie = 8,
  UpdateRank = 9,
  UpdateKillNum = 10,
  UpdateSkin = 11,
  UpdateMember = 12,
  ShopState = 13,
  TableState = 14,
  UpdateNewTips = 15,
  MemberCreateComplate = 16,
  UseBuff = 17,
  CollectMsg = 18,
  HomeHide = 19,
  GoldChange = 20,
};

// The value's name ("GameEnd"), or its number for a value outside the list.
std::string_view MsgTypeName(MsgType type);

}  // namespace game
