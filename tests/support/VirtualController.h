#pragma once
// A controller plugged in for a test: SDL's virtual joystick with a controller's buttons and axes,
// unplugged again when the test ends (or earlier, to test unplugging).

#include <SDL2/SDL.h>

class VirtualController {
 public:
  VirtualController() = default;
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;
  ~VirtualController() { Unplug(); }

  // False with SDL's reason in SDL_GetError() when SDL refuses.
  bool Plug(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ < 0) return false;
    joystick_ = SDL_JoystickOpen(index_);
    return joystick_ != nullptr;
  }
  void Unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
    index_ = -1;
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};
