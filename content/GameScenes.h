#pragma once
// Registers the game's scenes with the scene manager.

namespace content {

inline constexpr const char* kGameScene = "Game";

void RegisterScenes();

}  // namespace content
