#pragma once
// Rumble on the first game controller SDL finds; with none attached every call does nothing.

#include "engine/host/Rumble.h"

struct _SDL_GameController;

namespace engine {

class SdlRumble final : public Rumble {
 public:
  SdlRumble() = default;
  ~SdlRumble() override;
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;

  bool Start(int64_t ms) override;
  void Stop() override;

 private:
  // Opens a controller when none is open (one may be plugged in later); null when none exists.
  _SDL_GameController* Controller();

  bool initialised = false;
  _SDL_GameController* controller = nullptr;
};

}  // namespace engine
