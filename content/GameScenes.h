#pragma once
// Registers the game's scenes with the scene manager: the game scene (the match with its
// services) and the arena loaded beside it.

#include <functional>
#include <string>

#include "game/report/MatchRecord.h"

namespace content {

inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kDefaultArena = "arena";

struct SceneOptions {
  int people = 0;                     // neutral people in the arena; 0 keeps the arena's authored numbers
  std::string arena = kDefaultArena;  // the arena's data file: assets/arena/<arena>.json
  bool autoplay = false;              // a bot steers the player's leader
  bool pressButtons = false;          // a bot presses the screens' buttons (runs without a player's finger)
  int matches = 0;                    // the run quits after this many matches; 0: plays on
  // Headless runs must not depend on the machine's speed: contact batches finish within their
  // frame and the body builder's budget is counted on the frame clock.
  bool deterministic = false;
  std::function<void(const game::MatchRecord&)> onMatchEnd;
};

void RegisterScenes(const SceneOptions& options = {});

// Bodies taking part in contacts right now (leaders, members, neutral people).
int BodyCount();

}  // namespace content
