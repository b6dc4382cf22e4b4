// The arena the game ships, loaded as the game loads it, for tests of what is built around it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/arena/ArenaLoader.h"

inline content::ArenaData ShippedArena() {
  const std::filesystem::path file = std::filesystem::path(THRONG_SOURCE_ASSETS) / "arena" / "arena.json";
  std::string error;
  std::optional<content::ArenaData> data = content::ArenaLoader::LoadFile(file, error);
  EXPECT_TRUE(data) << error;
  return data ? *data : content::ArenaData();
}
