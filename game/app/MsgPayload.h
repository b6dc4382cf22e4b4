#pragma once
// Reads the values a message carries, entry by entry, for the typed payloads of the messages that
// carry any. A missing entry reads as empty (some values are optional); an entry of another type
// reads as empty too and is logged with the message's name, so a wrong sender shows in the log
// instead of failing somewhere later.

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/app/EventListenerDelegate.h"

namespace game {

class MsgPayload {
 public:
  MsgPayload(MsgType type, const MsgArgs& args) : type_(type), args_(args) {}

  size_t size() const { return args_.size(); }

  // Entry `index` when it holds a T, else nullptr; `expected` names T in the log ("a bool").
  // A missing entry is not logged: the value is optional.
  template <class T>
  const T* Optional(size_t index, std::string_view expected) const {
    if (index >= args_.size()) return nullptr;
    if (const T* value = std::any_cast<T>(&args_[index])) return value;
    Wrong(index, expected);
    return nullptr;
  }
  // As Optional, for a value the message cannot do without: missing is logged too.
  template <class T>
  const T* Required(size_t index, std::string_view expected) const {
    if (index >= args_.size()) {
      Missing(index, expected);
      return nullptr;
    }
    return Optional<T>(index, expected);
  }
  // A text entry: senders pass a std::string or a string literal.
  std::optional<std::string> Text(size_t index) const;
  std::optional<std::string> RequiredText(size_t index) const;

 private:
  void Missing(size_t index, std::string_view expected) const;
  void Wrong(size_t index, std::string_view expected) const;

  MsgType type_;
  const MsgArgs& args_;
};

}  // namespace game
