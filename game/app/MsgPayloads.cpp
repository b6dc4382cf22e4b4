/*
 * Each Read wraps the raw arguments in a MsgPayload, pulls out the entries by position and builds
 * a typed struct. An unusable required entry ends the read with nullopt, already logged by
 * MsgPayload, so callers need only test the result.
 */
#include "game/app/MsgPayloads.h"

#include "game/app/MsgPayload.h"

namespace game {

std::optional<CoverPayload> CoverPayload::Read(MsgType type, const MsgArgs& args) {
  MsgPayload payload(type, args);
  const bool* hide = payload.Required<bool>(0, "a bool");
  if (!hide) return std::nullopt;
  // The count must be exactly two: {false, "table"} gives byTable true, while {false} or a third
  // entry gives false. The size test also keeps Text from running on other counts.
  return CoverPayload{*hide, payload.size() == 2 && payload.Text(1) == "table"};
}

std::optional<GoldChangePayload> GoldChangePayload::Read(const MsgArgs& args) {
  MsgPayload payload(MsgType::GoldChange, args);
  const bool* effect = payload.Required<bool>(0, "a bool");
  if (!effect) return std::nullopt;
  const engine::Vector3* from = payload.Optional<engine::Vector3>(1, "a Vector3");
  // A second entry of the wrong type is logged but does not reject the message; it just leaves the
  // start point empty.
  return GoldChangePayload{*effect, from ? std::optional(*from) : std::nullopt};
}

std::optional<UpdateSkinPayload> UpdateSkinPayload::Read(const MsgArgs& args) {
  // Has to come before Required, which would log an empty message as an error although it is valid
  // here.
  if (args.empty()) return UpdateSkinPayload{};
  const int* resID = MsgPayload(MsgType::UpdateSkin, args).Required<int>(0, "an int resource id");
  if (!resID) return std::nullopt;
  return UpdateSkinPayload{*resID};
}

std::optional<UpdateMemberPayload> UpdateMemberPayload::Read(const MsgArgs& args) {
  const int* count = MsgPayload(MsgType::UpdateMember, args).Required<int>(0, "an int member count");
  if (!count) return std::nullopt;
  return UpdateMemberPayload{*count};
}

std::optional<UseBuffPayload> UseBuffPayload::Read(const MsgArgs& args) {
  std::optional<std::string> name = MsgPayload(MsgType::UseBuff, args).RequiredText(0);
  if (!name) return std::nullopt;
  return UseBuffPayload{*name};
}

}  // namespace game
