#pragma once
// How templates describe the wheel, the prize, the check-in calendar, the loading bar and the small
// reward and info panels, and the button operations they wire.

namespace game {

void RegisterRewardPanelReaders();

}  // namespace game
