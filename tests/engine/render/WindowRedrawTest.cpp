#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "RenderWindow.h"
#include "engine/core/Time.h"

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

namespace {

// Asked for from the game, full screen takes the whole display at its own mode and the screen's
// size follows the drawable; asked back, the window returns to the size it had.
TEST_F(WindowRedraw, FullScreenTakesTheDisplaysModeAndReturnsToTheWindowsSize) {
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  const struct {
    bool fullScreen;
    int width, height;
  } steps[] = {{true, display.w, display.h}, {false, kWidth, kHeight}, {true, display.w, display.h}};
  for (const auto& step : steps) {
    engine::Screen::set_fullScreen(step.fullScreen);
    window->PumpEvents();
    EXPECT_EQ(engine::Screen::fullScreen(), step.fullScreen);
    EXPECT_EQ(window->drawableWidth(), step.width) << "full screen " << step.fullScreen;
    EXPECT_EQ(window->drawableHeight(), step.height) << "full screen " << step.fullScreen;
    EXPECT_EQ(engine::Screen::width(), step.width);
    EXPECT_EQ(engine::Screen::height(), step.height);
    EXPECT_TRUE(window->needsRedraw());
    window->Present();
  }
}

}  // namespace
