#pragma once
// How templates describe the settings, credits, confirmation and pause pop-ups, and the operations
// their buttons and toggles call.

namespace game {

void RegisterSettingsPanelReaders();

}  // namespace game
