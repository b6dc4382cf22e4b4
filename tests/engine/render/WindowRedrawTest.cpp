#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "RenderWindow.h"

using testing_support::RenderWindow;

namespace {

using WindowRedraw = RenderWindow;

void Send(SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  SDL_PushEvent(&event);
}

// A match in the background draws nothing, so the window asks for a frame whenever what is on
// screen no longer matches the last one presented.
TEST_F(WindowRedraw, ResizingUncoveringOrChangingDisplayAsksForOneFrame) {
  const struct {
    const char* name;
    SDL_WindowEventID event;
    bool redraw;
  } cases[] = {{"resized", SDL_WINDOWEVENT_SIZE_CHANGED, true},
               {"uncovered", SDL_WINDOWEVENT_EXPOSED, true},
               {"another display", SDL_WINDOWEVENT_DISPLAY_CHANGED, true},
               {"moved", SDL_WINDOWEVENT_MOVED, false}};
  window->PumpEvents();
  window->Present();
  ASSERT_FALSE(window->needsRedraw());
  for (const auto& c : cases) {
    Send(c.event);
    window->PumpEvents();
    EXPECT_EQ(window->needsRedraw(), c.redraw) << c.name;
    window->Present();
    EXPECT_FALSE(window->needsRedraw()) << c.name << ": the frame presented answers it";
  }
}

}  // namespace
