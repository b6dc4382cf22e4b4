/*
 * Checks how a message hub delivers to its listeners: order, duplicates, changes made from inside
 * a dispatch, nested sends, failures and the release of removed listeners. Listeners a, b and c
 * write what they receive into one shared list, so comparing that list checks the order across
 * listeners as well as the calls. Delegates are built anew at each registration and removal, so
 * the hub has to match them by what they are bound to, not by which delegate object was passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/app/MsgCenter.h"

using game::EventListenerDelegate;
using game::MsgArgs;
using game::MsgCenter;
using game::MsgType;

namespace {

// Records what it receives; `action` lets a test do things from inside a dispatch.
struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  std::function<void()> action = {};
  void On(MsgType type, const MsgArgs& args) {
    // The entry holds the argument count but not the values, so two arguments to a give
    // "a:GameEnd:2". It is written before the action runs and is therefore present even when the
    // action throws.
    calls->push_back(name + ":" + std::string(game::MsgTypeName(type)) + ":" + std::to_string(args.size()));
    if (action) action();
  }
  EventListenerDelegate Delegate() { return EventListenerDelegate::Bind(this, &Listener::On); }
};

class MsgCenterTest : public ::testing::Test {
 protected:
  MsgCenter hub;
  std::vector<std::string> calls;
  Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
};

TEST_F(MsgCenterTest, DeliversInRegistrationOrderAndIgnoresDuplicates) {
  hub.RegisterObserver(MsgType::GameEnd, a.Delegate());
  hub.RegisterObserver(MsgType::GameEnd, b.Delegate());
  hub.RegisterObserver(MsgType::GameEnd, a.Delegate());  // same owner and handler: one call
  hub.SendMsg(MsgType::GameEnd, {std::any(1), std::any(std::string("x"))});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:GameEnd:2", "b:GameEnd:2"}));
  hub.RemoveObserver(MsgType::GameEnd, a.Delegate());
  hub.RemoveObserver(MsgType::GameEnd, c.Delegate());  // never registered: no effect
  calls.clear();
  hub.SendMsg(MsgType::GameEnd);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:GameEnd:0"}));
}

TEST_F(MsgCenterTest, ListenerRemovedDuringDispatchStillRunsOnceAndLaterOnesAreNotSkipped) {
  // a removes itself and c; b must still be called exactly once, c not at all.
  a.action = [&] {
    hub.RemoveObserver(MsgType::GameEnd, a.Delegate());
    hub.RemoveObserver(MsgType::GameEnd, c.Delegate());
  };
  hub.RegisterObserver(MsgType::GameEnd, a.Delegate());
  hub.RegisterObserver(MsgType::GameEnd, b.Delegate());
  hub.RegisterObserver(MsgType::GameEnd, c.Delegate());
  // c was registered when this dispatch began, yet it gets no entry: a removal counts at once for
  // listeners not reached yet.
  hub.SendMsg(MsgType::GameEnd);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:GameEnd:0", "b:GameEnd:0"}));
}

TEST_F(MsgCenterTest, ListenerAddedDuringDispatchWaitsForTheNextMessage) {
  a.action = [&] { hub.RegisterObserver(MsgType::UpdateRank, b.Delegate()); };
  hub.RegisterObserver(MsgType::UpdateRank, a.Delegate());
  hub.SendMsg(MsgType::UpdateRank);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:UpdateRank:0"}));
  calls.clear();
  // Stops a from registering b a second time, so the next send rests only on the registration made
  // during the first one.
  a.action = nullptr;
  hub.SendMsg(MsgType::UpdateRank);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:UpdateRank:0", "b:UpdateRank:0"}));
}

TEST_F(MsgCenterTest, NestedSendsAreDeliveredBeforeTheOuterDispatchGoesOn) {
  a.action = [&] { hub.SendMsg(MsgType::LocalPlayerDie); };
  hub.RegisterObserver(MsgType::RoleDie, a.Delegate());
  hub.RegisterObserver(MsgType::RoleDie, b.Delegate());
  hub.RegisterObserver(MsgType::LocalPlayerDie, c.Delegate());
  hub.SendMsg(MsgType::RoleDie);
  // a writes its entry and then sends from its action; c runs to the end inside that inner
  // SendMsg, and only then does b get its turn.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:RoleDie:0", "c:LocalPlayerDie:0", "b:RoleDie:0"}));
}

TEST_F(MsgCenterTest, FailingListenerStopsTheDispatchAndRaisesToTheSender) {
  a.action = [] { throw std::runtime_error("boom"); };
  hub.RegisterObserver(MsgType::GameEnd, a.Delegate());
  hub.RegisterObserver(MsgType::GameEnd, b.Delegate());
  try {
    hub.SendMsg(MsgType::GameEnd);
    FAIL() << "expected an error";
  } catch (const game::MsgDispatchError& e) {
    // rfind from position 0 can match only at the start, so this is a prefix test and the message
    // may go on after "boom".
    EXPECT_EQ(std::string(e.what()).rfind("Error dispatching eventGameEnd: boom", 0), 0u) << e.what();
    try {
      // Throws the attached error if there is one and otherwise simply returns, so reaching the
      // next line means that no cause was attached.
      std::rethrow_if_nested(e);
      FAIL() << "the listener's error is attached";
    } catch (const std::runtime_error& cause) {
      EXPECT_STREQ(cause.what(), "boom");
    }
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"a:GameEnd:0"}));
  EXPECT_EQ(hub.ListenerCount(MsgType::GameEnd), 2u) << "registrations unchanged";
}

TEST_F(MsgCenterTest, EmptyListenersAreRefusedWithTheirErrorsAndUnheardTypesAreFine) {
  engine::LogCapture log;
  hub.RegisterObserver(MsgType::GameEnd, EventListenerDelegate());
  hub.RemoveObserver(MsgType::GameEnd, EventListenerDelegate());
  EXPECT_TRUE(log.Contains("registerObserver: listener不能为空"));
  EXPECT_TRUE(log.Contains("removeObserver: listener不能为空"));
  EXPECT_EQ(hub.ListenerCount(MsgType::GameEnd), 0u);
  for (MsgType unheard : {MsgType::GameLoaded, MsgType::GameStart, MsgType::GameExit}) {
    EXPECT_NO_THROW(hub.SendMsg(unheard));
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(MsgCenterTest, ARemovedListenerIsLetGoOnceNoDispatchHoldsIt) {
  int owner = 0;
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  hub.RegisterObserver(MsgType::UseBuff,
                       EventListenerDelegate::FromCallable(&owner, 1, [held](MsgType, const MsgArgs&) { ++*held; }));
  // From here the copy captured by the registered callable is the only owner, so watch shows
  // whether the hub still holds that callable.
  held.reset();
  hub.SendMsg(MsgType::UseBuff);
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(*watch.lock(), 1);
  // This callable has another body and captures nothing; the same owner address and key 1 are
  // enough to find the registered one.
  hub.RemoveObserver(MsgType::UseBuff, EventListenerDelegate::FromCallable(&owner, 1, [](MsgType, const MsgArgs&) {}));
  EXPECT_TRUE(watch.expired()) << "what a listener holds goes with it, not at the next message";
}

TEST_F(MsgCenterTest, CallableListenersCompareByOwnerAndKey) {
  int owner = 0;
  int hits = 0;
  auto make = [&](int key) {
    return EventListenerDelegate::FromCallable(&owner, key, [&](MsgType, const MsgArgs&) { ++hits; });
  };
  hub.RegisterObserver(MsgType::UseBuff, make(1));
  hub.RegisterObserver(MsgType::UseBuff, make(1));
  hub.RegisterObserver(MsgType::UseBuff, make(2));
  hub.SendMsg(MsgType::UseBuff);
  // Keys 1, 1 and 2 make two registrations, so one send gives 2 hits. With key 2 removed, the
  // second send adds one more and gives 3.
  EXPECT_EQ(hits, 2);
  hub.RemoveObserver(MsgType::UseBuff, make(2));
  hub.SendMsg(MsgType::UseBuff);
  EXPECT_EQ(hits, 3);
}

}  // namespace
