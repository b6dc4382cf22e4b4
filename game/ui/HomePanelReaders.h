#pragma once
// How interface templates describe the home panel and its item bar, and the operations its controls call.

namespace game {

void RegisterHomePanelReaders();

}  // namespace game
