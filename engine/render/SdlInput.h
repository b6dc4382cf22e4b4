#pragma once
// Internal to engine/render: turns the window's SDL events into engine input (pointers in
// drawable pixels from the lower left, keys, the mouse wheel, controllers' buttons and sticks as
// they are plugged in and out).

union SDL_Event;
struct SDL_Window;

namespace engine::detail {

void FeedInput(const SDL_Event& event, SDL_Window* window);
// Lets the engine's text input switch SDL's text input (and a phone's keyboard) on and off.
void InstallTextInput();

}  // namespace engine::detail
