#pragma once
// How interface templates describe the screens after a match (the death panel, the end panel and its
// rows), and the operations their controls call.

namespace game {

void RegisterEndFlowReaders();

}  // namespace game
