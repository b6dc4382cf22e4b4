#pragma once
// Internal to engine/render: turns the window's SDL events into engine input (pointers in
// drawable pixels from the lower left, keys, the first controller's left stick).

union SDL_Event;
struct SDL_Window;

namespace engine::detail {

void FeedInput(const SDL_Event& event, SDL_Window* window);

}  // namespace engine::detail
