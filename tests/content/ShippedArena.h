// The arenas the game ships, loaded as the game loads them, for tests of what is built around them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/arena/ArenaLoader.h"

inline std::filesystem::path ShippedArenaFile(const std::string& name) {
  return std::filesystem::path(THRONG_SOURCE_ASSETS) / "arena" / (name + ".json");
}

// Every arena a player can choose, for tests that must hold in each.
inline const char* const kShippedArenas[] = {"arena", "large"};

inline content::ArenaData ShippedArena(const std::string& name = "arena") {
  const std::filesystem::path file = ShippedArenaFile(name);
  std::string error;
  std::optional<content::ArenaData> data = content::ArenaLoader::LoadFile(file, error);
  EXPECT_TRUE(data) << error;
  return data ? *data : content::ArenaData();
}
