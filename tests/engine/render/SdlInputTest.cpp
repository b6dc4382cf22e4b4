/*
 * Drives an SDL window with made-up events and a virtual controller and checks what Input reports
 * for keys, buttons, sticks and the wheel. Events wait in SDL's queue until Frame pumps them
 * through the window and steps the runtime, so a test queues its input first, calls Frame, and
 * reads Input after it. Input is static state that outlives a test, which is why the fixture
 * resets it both before and after.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "RenderWindow.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "support/VirtualController.h"

using engine::Input;
using engine::KeyCode;
using testing_support::RenderWindow;

namespace {

// The window's events as the game receives them: SDL's own queue pumped, then a frame begun.
class SdlInput : public RenderWindow {
 protected:
  void SetUp() override {
    // An offscreen window never has the focus, and SDL keeps controllers from unfocused windows.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    RenderWindow::SetUp();
    Input::Reset();
  }
  void TearDown() override {
    pad.Unplug();
    Input::Reset();
    RenderWindow::TearDown();
  }
  void Frame() {
    window->PumpEvents();
    engine::Runtime::Step(1.0f / 30);
  }
  static void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  // A failed ASSERT here leaves this helper but not the calling test. The frame lets the engine
  // take in the new device before a test presses anything.
  void PlugInController() {
    ASSERT_TRUE(pad.Plug("test controller")) << SDL_GetError();
    Frame();
  }
  std::vector<engine::KeyEvent> Keys() const { return Input::keyEvents(); }

  VirtualController pad;
};

// Both events are queued before the one Frame, so the key is up again by the time the game looks,
// yet GetKeyDown must still report the press.
TEST_F(SdlInput, AKeyPressedAndReleasedBetweenTwoFramesArrivesAsBoth) {
  const struct {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {{SDLK_ESCAPE, KeyCode::Escape},  {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Enter},
               {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_SPACE, KeyCode::Space},    {SDLK_a, KeyCode::A}};
  for (const auto& c : cases) {
    PushKey(SDL_KEYDOWN, c.sdl);
    PushKey(SDL_KEYUP, c.sdl);
    Frame();
    // The list holds one frame's events: any left over from the previous case would push the size
    // past 2. Stopping here also keeps the indexing below in range.
    ASSERT_EQ(Keys().size(), 2u) << c.sdl;
    EXPECT_EQ(Keys()[0].key, c.key) << c.sdl;
    EXPECT_TRUE(Keys()[0].down);
    EXPECT_FALSE(Keys()[1].down);
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.sdl;
  }
}

TEST_F(SdlInput, AControllerPluggedInPressesItsButtonsTiltsBothSticksAndLetsGoWhenPulledOut) {
  PlugInController();
  const struct {
    SDL_GameControllerButton button;
    KeyCode key;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::PadA},
                 {SDL_CONTROLLER_BUTTON_B, KeyCode::PadB},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::PadUp},
                 {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::PadDown},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::PadLeft},
                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::PadRight},
                 {SDL_CONTROLLER_BUTTON_START, KeyCode::PadStart}};
  for (const auto& b : buttons) {
    pad.Button(b.button, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(b.key)) << static_cast<int>(b.button);
    pad.Button(b.button, false);
    Frame();
    EXPECT_FALSE(Input::GetKey(b.key)) << static_cast<int>(b.button);
  }
  // These are the two ends of SDL's signed 16-bit axis range, and both must come out as 1.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // pushed away: up
  Frame();
  EXPECT_NEAR(Input::stick().x, 1, 1e-3f);
  EXPECT_NEAR(Input::rightStick().y, 1, 1e-3f);
  EXPECT_NEAR(Input::stick().y, 0, 1e-3f) << "each stick keeps to its own axes";
  // Pulled out mid-press and mid-tilt: nothing stays held or tilted.
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  ASSERT_TRUE(Input::GetKey(KeyCode::PadA));
  pad.Unplug();
  Frame();
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::PadA));
  EXPECT_EQ(Input::stick(), engine::Vector2(0, 0));
  EXPECT_EQ(Input::rightStick(), engine::Vector2(0, 0));
  // Plugged in again, it works again.
  PlugInController();
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadB));
}

TEST_F(SdlInput, TheWheelTurnsAtThePointerInDrawablePixelsFromTheBottom) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = -2;
  e.wheel.y = -2;
  e.wheel.mouseX = 30;
  e.wheel.mouseY = 100;  // from the top
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event, so the same variable serves twice; flipped, the -2 must arrive
  // as 2.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // the system's "natural" scrolling
  SDL_PushEvent(&e);
  Frame();
  ASSERT_EQ(Input::scrollEvents().size(), 2u);
  // The event's position is in window units, Input's in drawable pixels. On a drawable twice
  // kHeight the scale is 2, so 30 becomes x 60 and 100 becomes 200 below the top.
  const float scale = float(window->drawableHeight()) / float(kHeight);
  EXPECT_NEAR(Input::scrollEvents()[0].position.x, 30 * scale, 1e-3f);
  EXPECT_NEAR(Input::scrollEvents()[0].position.y, float(window->drawableHeight()) - 100 * scale, 1e-3f);
  EXPECT_EQ(Input::scrollEvents()[0].amount, engine::Vector2(0, -2)) << "towards the user";
  EXPECT_EQ(Input::scrollEvents()[1].amount, engine::Vector2(0, 2));
}

}  // namespace
