/*
 * Checks the text given for message types, including numbers cast from just outside both ends of
 * the list.
 */
#include "game/app/MsgType.h"

#include <gtest/gtest.h>

namespace {

// GoldChange + 1 stands for "past the end", so a type added after GoldChange means moving that row
// on.
TEST(MsgType, EachTypeHasItsNameAndAValueOutsideTheListReadsUnknown) {
  struct Case {
    game::MsgType type;
    const char* name;
  } cases[] = {{game::MsgType::GameStart, "GameStart"},
               {game::MsgType::UseBuff, "UseBuff"},
               {game::MsgType::GoldChange, "GoldChange"},
               {static_cast<game::MsgType>(game::MsgType::GoldChange + 1), "Unknown"},
               {static_cast<game::MsgType>(-1), "Unknown"}};
  for (const Case& c : cases) EXPECT_EQ(game::MsgTypeName(c.type), c.name) << static_cast<int>(c.type);
}

}  // namespace
