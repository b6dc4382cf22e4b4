/*
 * Turns one message entry into owned text and logs entries that are absent or of an unexpected
 * type; a failure comes back as an empty optional and does not throw.
 */
#include "game/app/MsgPayload.h"

#include "engine/core/Log.h"

namespace game {

namespace {
constexpr std::string_view kCategory = "msg";
}

std::optional<std::string> MsgPayload::Text(size_t index) const {
  if (index >= args_.size()) return std::nullopt;
  if (const auto* text = std::any_cast<std::string>(&args_[index])) return *text;
  // std::any_cast matches the exact stored type, and a string literal put in a std::any is held as
  // const char*, so it needs its own branch.
  if (const auto* literal = std::any_cast<const char*>(&args_[index])) {
    // A null pointer reads as empty without a log line, because building a std::string from null
    // is undefined.
    if (*literal) return std::string(*literal);
    return std::nullopt;
  }
  Wrong(index, "text");
  return std::nullopt;
}

std::optional<std::string> MsgPayload::RequiredText(size_t index) const {
  if (index >= args_.size()) {
    Missing(index, "text");
    return std::nullopt;
  }
  return Text(index);
}

void MsgPayload::Missing(size_t index, std::string_view expected) const {
  engine::Log::Error(kCategory, std::string(MsgTypeName(type_)) + " needs " + std::string(expected) + " at entry " +
                                    std::to_string(index));
}

void MsgPayload::Wrong(size_t index, std::string_view expected) const {
  engine::Log::Error(kCategory, std::string(MsgTypeName(type_)) + ": entry " + std::to_string(index) + " is not " +
                                    std::string(expected));
}

}  // namespace game
