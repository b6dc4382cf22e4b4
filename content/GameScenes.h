#pragma once
// Registers the game's scenes with the scene manager.

namespace content {

inline constexpr const char* kGameScene = "Game";

struct SceneOptions {
  int people = 0;  // neutral people in the arena; 0 keeps the arena's authored numbers
};

void RegisterScenes(const SceneOptions& options = {});

// Bodies taking part in contacts right now (leaders, members, neutral people).
int BodyCount();

}  // namespace content
