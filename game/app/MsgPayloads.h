#pragma once
// What the messages with plain values carry, each read and checked in one place. Read gives
// nothing (and the log says why) when a value the message needs is missing or of another type.

#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "game/app/EventListenerDelegate.h"

namespace game {

// HomeHide, ShopState, TableState: a panel over the home screen opened (`hide`) or closed. The
// wheel's table adds "table" when it closes, and the home screen then shows the notices that waited.
struct CoverPayload {
  bool hide = false;
  bool byTable = false;
  static std::optional<CoverPayload> Read(MsgType type, const MsgArgs& args);
};

// GoldChange: whether the change is shown with coins, and the screen point they fly from.
struct GoldChangePayload {
  bool effect = false;
  std::optional<engine::Vector3> from;
  static std::optional<GoldChangePayload> Read(const MsgArgs& args);
};

// UpdateSkin: the skin the player's leader is to wear; none for the stored one.
struct UpdateSkinPayload {
  std::optional<int> resID;
  static std::optional<UpdateSkinPayload> Read(const MsgArgs& args);
};

// UpdateMember: extra members for the player's crowd.
struct UpdateMemberPayload {
  int count = 0;
  static std::optional<UpdateMemberPayload> Read(const MsgArgs& args);
};

// UseBuff: the boost put to use, by name ("speed", "magnetic").
struct UseBuffPayload {
  std::string name;
  static std::optional<UseBuffPayload> Read(const MsgArgs& args);
};

}  // namespace game
