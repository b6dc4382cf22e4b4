/*
 * Rumbles one SDL game controller, opened on the first Start that finds one. Controller keeps an
 * attached pad, closes one that was unplugged and then scans again, so a pad may come and go while
 * the game runs.
 */
#include "engine/host/SdlRumble.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

SdlRumble::~SdlRumble() {
  if (controller) SDL_GameControllerClose(controller);
  if (initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlRumble::Controller() {
  if (controller && SDL_GameControllerGetAttached(controller)) return controller;
  if (controller) {
    SDL_GameControllerClose(controller);
    controller = nullptr;
  }
  if (!initialised) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Info("host", std::string("no game controllers, so no vibration: ") + SDL_GetError());
      return nullptr;
    }
    initialised = true;
  }
  for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
    if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
  }
  return controller;
}

bool SdlRumble::Start(int64_t ms) {
  SDL_GameController* pad = Controller();
  if (!pad || ms <= 0) return false;
  // Capped at a minute, so 90000 becomes 60000 and the value fits Uint32.
  Uint32 duration = static_cast<Uint32>(std::min<int64_t>(ms, 60'000));
  return SDL_GameControllerRumble(pad, 0xC000, 0xC000, duration) == 0;
}

void SdlRumble::Stop() {
  // Uses the pad that is already open; stopping opens none.
  if (controller) SDL_GameControllerRumble(controller, 0, 0, 0);
}

}  // namespace engine
