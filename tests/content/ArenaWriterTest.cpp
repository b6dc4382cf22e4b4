/*
 * Writes an arena as JSON, loads the text back and checks that nothing changed on the way. The
 * start is the shipped arena with a few values altered, so that the trip also covers fields which
 * could otherwise come back right merely by being defaults.
 */
#include "content/arena/ArenaWriter.h"

#include <gtest/gtest.h>

#include "ShippedArena.h"
#include "content/arena/ArenaLoader.h"

namespace {

TEST(ArenaWriter, WhatItWritesLoadsBackAsTheSameArena) {
  content::ArenaData arena = ShippedArena();
  // Values the shipped file leaves at their defaults, so every field is seen to travel.
  arena.nav.agentRadius = 0.45f;
  arena.buildings.front().yaw = 30;
  arena.spawners.front().maxNum = 7;
  const std::string text = content::ArenaWriter::ToJson(arena);
  std::string error;
  std::optional<content::ArenaData> back = content::ArenaLoader::Parse(text, "written", error);
  ASSERT_TRUE(back) << error;
  // Writing the loaded arena again must give the same text, which covers whatever the writer puts
  // out. A field the writer left out would be missing from both texts, so the checks below compare
  // the data itself.
  EXPECT_EQ(content::ArenaWriter::ToJson(*back), text);
  EXPECT_EQ(back->name, arena.name);
  EXPECT_EQ(back->groundMax.x, arena.groundMax.x);
  EXPECT_FLOAT_EQ(back->nav.agentRadius, 0.45f);
  EXPECT_EQ(back->view.outskirtRings, arena.view.outskirtRings);
  // Sizes are asserted before front() and back() are read, since those are undefined on an empty
  // vector.
  ASSERT_EQ(back->areas.size(), arena.areas.size());
  EXPECT_EQ(back->areas.back().area, arena.areas.back().area);
  ASSERT_EQ(back->buildings.size(), arena.buildings.size());
  EXPECT_FLOAT_EQ(back->buildings.front().yaw, 30);
  EXPECT_EQ(back->buildings.back().layer, arena.buildings.back().layer);
  EXPECT_FLOAT_EQ(back->buildings.back().color.g, arena.buildings.back().color.g);
  EXPECT_EQ(back->player.position, arena.player.position);
  ASSERT_EQ(back->robots.size(), arena.robots.size());
  EXPECT_EQ(back->robots.back().angle, arena.robots.back().angle);
  EXPECT_EQ(back->robotWander.size, arena.robotWander.size);
  ASSERT_EQ(back->spawners.size(), arena.spawners.size());
  EXPECT_EQ(back->spawners.front().maxNum, 7);
  EXPECT_EQ(back->spawners.back().wander.center, arena.spawners.back().wander.center);
  EXPECT_FLOAT_EQ(back->spawners.back().bornInterval, arena.spawners.back().bornInterval);
  // The file's own numbers, not their float noise.
  EXPECT_EQ(text.find("0.7599999"), std::string::npos);
  // The float nearest to 0.76 is about 0.75999999, so printing it with a double's digits would
  // show the noise. The short form must be present too, or the check above could pass with the
  // value missing.
  EXPECT_NE(text.find("0.76"), std::string::npos);
}

}  // namespace
