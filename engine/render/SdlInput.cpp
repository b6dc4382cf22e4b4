/*
 * Translates SDL events, one at a time, into calls on the static Input interface. FeedInput is the
 * entry point, and the helpers above it convert coordinates, key codes and axis values into the
 * engine's own units. Nothing is stored here: pointer, key and stick state lives in Input, and
 * opened controllers are held by SDL and looked up by instance id. InstallTextInput covers the
 * opposite direction, letting Input turn SDL's text events on and off.
 */
#include "engine/render/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine::detail {

namespace {

// Window coordinates (points, y down) to drawable pixels (y up).
Vector2 ToScreen(SDL_Window* window, float x, float y) {
  // With an 800x600 window on a 1600x1200 drawable both scales are 2, so point (100, 50) becomes
  // (200, 1100). The guards below keep a zero-sized window from dividing by zero.
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  float sx = float(dw) / float(ww > 0 ? ww : 1), sy = float(dh) / float(wh > 0 ? wh : 1);
  return {x * sx, float(dh) - y * sy};
}

// SDL gives finger positions as fractions of the window from its top left, so only the drawable
// size matters: (0.25, 0.1) on 1600x1200 gives (400, 1080).
Vector2 FingerToScreen(SDL_Window* window, float nx, float ny) {
  int dw = 1, dh = 1;
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  return {nx * float(dw), (1.0f - ny) * float(dh)};
}

// Keys without a mapping become KeyCode::Count, which FeedInput passes on to SetKey like any other
// result.
KeyCode ToKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_ESCAPE:
    // Android's back button acts as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    default: return KeyCode::Count;
  }
}

KeyCode ToPadKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadY;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
    default: return KeyCode::Count;
  }
}

// Writes `out` only when it returns true. Arrows and Enter are in ToKey as well, so one press can
// both edit text and set a key.
bool ToEditKey(SDL_Keycode key, EditKey& out) {
  switch (key) {
    case SDLK_BACKSPACE: out = EditKey::Backspace; return true;
    case SDLK_DELETE: out = EditKey::Delete; return true;
    case SDLK_LEFT: out = EditKey::Left; return true;
    case SDLK_RIGHT: out = EditKey::Right; return true;
    case SDLK_HOME: out = EditKey::Home; return true;
    case SDLK_END: out = EditKey::End; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = EditKey::Submit; return true;
    default: return false;
  }
}

// Handles editing keys and paste only; typed characters arrive separately as SDL_TEXTINPUT.
void FeedTextKey(const SDL_KeyboardEvent& key) {
  if (!Input::textInputActive()) return;
  EditKey edit;
  if (ToEditKey(key.keysym.sym, edit)) {
    Input::PushEditKey(edit);  // repeats included: a held backspace keeps deleting
  } else if (key.keysym.sym == SDLK_v && (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) && SDL_HasClipboardText()) {
    // SDL allocates this copy, so it has to go back through SDL_free.
    char* text = SDL_GetClipboardText();
    if (text) Input::PushText(text);
    SDL_free(text);
  }
}

// Sint16 reaches further down than up, so each side has its own divisor: -32768 gives exactly -1
// and 32767 exactly 1.
float Axis(Sint16 value) { return value < 0 ? float(value) / 32768.0f : float(value) / 32767.0f; }

// Stick up is negative in SDL; the game's screen y points up.
Vector2 StickOf(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  return {Axis(SDL_GameControllerGetAxis(pad, x)), -Axis(SDL_GameControllerGetAxis(pad, y))};
}

// An event carries one axis but Input takes a whole stick, so both axes are read afresh from the
// controller. Trigger axes match neither branch and are dropped.
void FeedAxis(const SDL_ControllerAxisEvent& axis) {
  SDL_GameController* pad = SDL_GameControllerFromInstanceID(axis.which);
  if (!pad) return;
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX || axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    Input::SetStick(StickOf(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
  } else if (axis.axis == SDL_CONTROLLER_AXIS_RIGHTX || axis.axis == SDL_CONTROLLER_AXIS_RIGHTY) {
    Input::SetRightStick(StickOf(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY));
  }
}

// Wheel notches, x to the right and y away from the user whatever the system's scroll direction.
Vector2 WheelAmount(const SDL_MouseWheelEvent& wheel) {
  float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  return {wheel.preciseX * flip, wheel.preciseY * flip};
}

}  // namespace

void FeedInput(const SDL_Event& e, SDL_Window* window) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        Input::PointerDown(Input::kMousePointer, ToScreen(window, float(e.button.x), float(e.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held, so hovering sends nothing.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
        Input::PointerMove(Input::kMousePointer, ToScreen(window, float(e.motion.x), float(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        Input::PointerUp(Input::kMousePointer, ToScreen(window, float(e.button.x), float(e.button.y)));
      }
      break;
    case SDL_FINGERDOWN:
      // The finger id serves as pointer id, keeping simultaneous touches apart.
      Input::PointerDown(e.tfinger.fingerId, FingerToScreen(window, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      Input::PointerMove(e.tfinger.fingerId, FingerToScreen(window, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP: Input::PointerUp(e.tfinger.fingerId, FingerToScreen(window, e.tfinger.x, e.tfinger.y)); break;
    case SDL_KEYDOWN:
      // Runs before the repeat check, since text editing wants repeats and SetKey does not.
      FeedTextKey(e.key);
      if (!e.key.repeat) Input::SetKey(ToKey(e.key.keysym.sym), true);
      break;
    case SDL_KEYUP:
      if (!e.key.repeat) Input::SetKey(ToKey(e.key.keysym.sym), false);
      break;
    case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
    // Unfinished input-method text, kept apart from the committed text above.
    case SDL_TEXTEDITING: Input::SetComposition(e.edit.text); break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        Input::Scroll(ToScreen(window, float(e.wheel.mouseX), float(e.wheel.mouseY)), WheelAmount(e.wheel));
      }
      break;
    // `which` is a device index here but an instance id on removal. Only opened controllers send
    // axis and button events.
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
    // SDL releases the buttons and centres the sticks of a controller pulled out before this comes.
    case SDL_CONTROLLERDEVICEREMOVED: SDL_GameControllerClose(SDL_GameControllerFromInstanceID(e.cdevice.which)); break;
    case SDL_CONTROLLERAXISMOTION: FeedAxis(e.caxis); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: Input::SetKey(ToPadKey(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN); break;
    default: break;
  }
}

void InstallTextInput() {
  Input::SetTextInputPlatform([](bool on) {
    if (on) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  });
}

}  // namespace engine::detail
