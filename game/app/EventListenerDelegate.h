#pragma once
// A message listener: a callable plus the identity (owner, handler) that registration and removal compare.

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

#include "game/app/ArgList.h"
#include "game/app/MsgType.h"

namespace game {

using MsgArgs = ArgList;

class EventListenerDelegate {
 public:
  using Callable = std::function<void(MsgType, const MsgArgs&)>;

  EventListenerDelegate() = default;

  // The usual form: an object and one of its member functions. Two delegates bound separately
  // from the same object and member function are equal.
  template <class Owner>
  static EventListenerDelegate Bind(Owner* owner, void (Owner::*handler)(MsgType, const MsgArgs&)) {
    EventListenerDelegate d;
    if (!owner) return d;
    d.owner_ = owner;
    d.handlerType_ = typeid(handler);
    static_assert(sizeof(handler) <= sizeof(d.handler_));
    std::memcpy(d.handler_.data(), &handler, sizeof(handler));
    d.call_ = [owner, handler](MsgType type, const MsgArgs& args) { (owner->*handler)(type, args); };
    return d;
  }

  // A callable with an explicit identity: `key` tells apart several listeners of one owner.
  static EventListenerDelegate FromCallable(const void* owner, int key, Callable call) {
    EventListenerDelegate d;
    if (!call) return d;
    d.owner_ = owner;
    d.handlerType_ = typeid(int);
    std::memcpy(d.handler_.data(), &key, sizeof key);
    d.call_ = std::move(call);
    return d;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  void operator()(MsgType type, const MsgArgs& args) const { call_(type, args); }

  bool operator==(const EventListenerDelegate& o) const {
    return owner_ == o.owner_ && handlerType_ == o.handlerType_ && handler_ == o.handler_;
  }

 private:
  const void* owner_ = nullptr;
  std::type_index handlerType_ = typeid(void);
  std::array<unsigned char, 16> handler_{};
  Callable call_;
};

}  // namespace game
