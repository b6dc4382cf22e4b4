#pragma once
// Lets templates describe the HUD, its leaderboard rows and the competitors' badges.

namespace game {

void RegisterGamePanelReaders();

}  // namespace game
