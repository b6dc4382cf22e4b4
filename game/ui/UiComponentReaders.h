#pragma once
// How interface templates describe the game's own interface components (panels, toasts, counters,
// click sounds, coin bursts): a reader per type name.

namespace game {

void RegisterUiComponentReaders();

}  // namespace game
