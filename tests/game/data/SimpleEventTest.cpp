/*
 * Checks game::SimpleEvent, which files each handler under an owner's address: subscribing again
 * under the same address replaces the handler, and a handler may change the subscriptions while
 * the event is being invoked.
 */
#include "game/data/SimpleEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SimpleEvent, SubscribingAgainReplacesTheOwnersHandler) {
  game::SimpleEvent event;
  int owner = 0;
  std::string heard;
  event.Subscribe(&owner, [&] { heard += "first "; });
  event.Subscribe(&owner, [&] { heard += "second "; });
  event.Invoke();
  EXPECT_EQ(heard, "second ");
  event.Unsubscribe(&owner);
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(SimpleEvent, AHandlerTakenOffByAnEarlierOneDuringTheCallIsSkipped) {
  game::SimpleEvent event;
  int first = 0, second = 0, later = 0;
  bool changed = false;
  std::string heard;
  event.Subscribe(&first, [&] {
    heard += "first ";
    // On the second Invoke this return keeps the owner from subscribing again, so heard ends as
    // "first later ".
    if (changed) return;
    changed = true;
    event.Unsubscribe(&second);
    event.Subscribe(&later, [&] { heard += "later "; });
  });
  event.Subscribe(&second, [&] { heard += "second "; });
  event.Invoke();
  EXPECT_EQ(heard, "first ") << "nor does one added meanwhile run in this call";
  heard.clear();
  event.Invoke();
  EXPECT_EQ(heard, "first later ");
}

}  // namespace
